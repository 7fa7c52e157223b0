#pragma once
// What the sequencer tells those who follow the session's events as they happen (the timing
// file's recorder, the experimenter's view of the session), or nobody: with no follower, the
// sequencer behaves exactly as with one.
// Each event is told at the moment the sequencer acts on it, after the state it describes is set.
//
//   clique_instrucoes  the instruction picture was clicked (always before the first trial)
//   escolha            FIXO or AJUSTAVEL, then ";livre" when the other alternative was offered
//                      too in the block in force (the choice counts for the titration), else
//                      ";forcada"
//   inicio_espera      the delay just drawn, in seconds, as the sequencer counts it
//   fim_espera         the same delay, when its last tick elapsed
//   inicio_tarefa      the sum asked
//   clique_numero      the clicked number's value, then ";conta" when the click stopped a moving
//                      number (a pick), ";nao_conta" when the number already stood still
//   resposta           "correto" or "errado", then ";" first pick ";" second pick, told at the
//                      click that made the second pick
//   inicio_pausa       the pause's length in seconds (the block's ajubase), told when it starts
//   fim_pausa          the same length, when it elapsed
//   fim_sessao         the protocol has no further block
//   pausa              the experimenter held the session where it stood
//   retomada           the experimenter let it go on
// Apart from these, followers are told when a failure stopped the session (Stopped).
#include <cstdint>
#include <string>
#include <string_view>

namespace vantiro {

namespace sessionevents {
inline constexpr std::string_view kInstructionsClick = "clique_instrucoes";
inline constexpr std::string_view kChoice = "escolha";
inline constexpr std::string_view kDelayStart = "inicio_espera";
inline constexpr std::string_view kDelayEnd = "fim_espera";
inline constexpr std::string_view kTaskStart = "inicio_tarefa";
inline constexpr std::string_view kNumberClick = "clique_numero";
inline constexpr std::string_view kAnswer = "resposta";
inline constexpr std::string_view kPauseStart = "inicio_pausa";
inline constexpr std::string_view kPauseEnd = "fim_pausa";
inline constexpr std::string_view kSessionEnd = "fim_sessao";
inline constexpr std::string_view kHold = "pausa";
inline constexpr std::string_view kResume = "retomada";

// The details' words.
inline constexpr std::string_view kFixed = "FIXO";
inline constexpr std::string_view kAdjustable = "AJUSTAVEL";
inline constexpr std::string_view kFree = "livre";
inline constexpr std::string_view kForced = "forcada";
inline constexpr std::string_view kCounts = "conta";
inline constexpr std::string_view kCountsNot = "nao_conta";
inline constexpr std::string_view kRight = "correto";
inline constexpr std::string_view kWrong = "errado";
}  // namespace sessionevents

// Where and why a failure stopped the session.
struct Tsessionstop {
  std::int32_t block = 0;  // the block the sequencer was at: in force, or being put in force
  // The protocol's line (from 1) whose value could not be read, when that was the failure; else 0.
  std::int64_t line = 0;
  std::string text;  // the error box's text, UTF-8, with its full stop
};

struct Tsessionevent {
  std::string_view name;  // one of sessionevents' names
  std::string detail;     // ASCII
  std::int32_t trial;     // the trial number; 0 before the first trial
};

class Tsessionevents {
 public:
  virtual ~Tsessionevents() = default;
  // Block trialno came in force (the first trial, or the next one): pages shown from now on
  // belong to it.
  virtual void TrialInForce(std::int32_t trialno) = 0;
  // Block trialno was put in force with these lines: its eight lines as the protocol held them at
  // that moment (Windows-1252 bytes, CR LF between them, a missing line empty), told right after
  // TrialInForce. A block whose read failed is put in force and told of never.
  virtual void BlockInForce(std::int32_t trialno, std::string_view lines) {
    static_cast<void>(trialno);
    static_cast<void>(lines);
  }
  virtual void Happened(const Tsessionevent& event) = 0;
  // The sequencer asked the screen to show this page (as the core names it).
  virtual void PageAsked(std::string_view page) { static_cast<void>(page); }
  // A failure ended one of the sequencer's operations: the session stands where it was left.
  virtual void Stopped(const Tsessionstop& stop) { static_cast<void>(stop); }
};

}  // namespace vantiro
