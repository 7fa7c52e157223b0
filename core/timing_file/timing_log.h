#pragma once
// The timing file: when each event of a run's sessions happened, as rows of CSV (RFC 4180, UTF-8
// without a byte-order mark, CR LF after every row) under the header row
//   sessao,tentativa,evento,t_ms,fonte,detalhe
// held in memory for the whole run and, like the session record, only ever added to at the end.
// sessao counts the sessions of the run from 1; tentativa is the trial number, empty before the
// first trial; t_ms is the time since the session's start in milliseconds with three decimals,
// on the monotonic clock; fonte tells where the time comes from; detalhe is the event's detail.
#include <cstdint>
#include <string>
#include <string_view>

#include "text/line_listener.h"

namespace vantiro {

namespace timingevents {
// A session starts; its detail is the start's local date and time, AAAA-MM-DDTHH:MM:SS, as the
// record's start line writes it in the regional form (empty in files written before it was kept).
inline constexpr std::string_view kSessionStart = "inicio_sessao";
inline constexpr std::string_view kPage = "pagina";
inline constexpr std::string_view kError = "erro";
// A failure stopped the session; its detail is the block, ";", the protocol's line (empty when
// no line of it failed), ";", the error box's text.
inline constexpr std::string_view kStopped = "sessao_parada";
// A block put in force: its detail is the block's eight lines as the session read them (UTF-8,
// CR LF between them), so that the protocol as it ran travels with the record.
inline constexpr std::string_view kBlock = "bloco";
}  // namespace timingevents

// Where a row's time comes from.
namespace timingsources {
// The X server's own clock (Linux), mapped onto the monotonic clock: its timestamp of the input,
// or its time once it held a page's drawing.
inline constexpr std::string_view kX11 = "x11";
// Windows' own clock: the time of the input's message (the system's tick count), mapped onto the
// monotonic clock.
inline constexpr std::string_view kWindowsMessage = "windows";
// The moment the program received the input (the window system gave no timestamp).
inline constexpr std::string_view kReceived = "recebido";
// A page, where the window system does not tell its time: the moment it had taken the repaint.
inline constexpr std::string_view kPainted = "pintura";
// The program's own events (timers, handlers): the monotonic clock when they ran.
inline constexpr std::string_view kProgram = "programa";
// A simulated session's virtual clock.
inline constexpr std::string_view kVirtual = "virtual";
}  // namespace timingsources

// The header row, without its line break.
inline constexpr std::string_view kTimingHeader = "sessao,tentativa,evento,t_ms,fonte,detalhe";

// Milliseconds with three decimals for a span in nanoseconds, rounded to the nearest
// microsecond (halves away from zero): 1234567 gives "1.235", -1500 gives "-0.002".
std::string MillisecondsText(std::int64_t ns);
// The same for a span in whole microseconds: 1234567 gives "1234.567".
std::string MillisecondsOfMicroseconds(std::int64_t us);

class Ttiminglog {
 public:
  // Holds the header row.
  Ttiminglog();

  // Starts the next session at originNs on the monotonic clock with its inicio_sessao row (t 0),
  // whose time comes from source and whose detail is the session's start as a local date and
  // time, AAAA-MM-DDTHH:MM:SS (empty where none is known).
  void StartSession(std::int64_t originNs, std::string_view source = timingsources::kProgram,
                    std::string_view startedAt = {});
  // Appends one row of the session in force (trial 0: none yet) at ns on the monotonic clock;
  // detail is UTF-8. Before the first session there is no origin to measure from, and the row is
  // not kept. Never fails.
  void AddRow(std::int32_t trial, std::string_view event, std::int64_t ns,
              std::string_view source, std::string_view detail);
  // The rows so far complete a step that must survive a crash: the listener is told.
  void CompleteStep();
  // Who follows the rows from now on (a journal), or nobody. Each row reaches it as one line.
  void SetListener(LineListener* listener) { listener_ = listener; }

  std::int32_t Session() const { return session_; }
  // The timing file's bytes.
  const std::string& Bytes() const { return bytes_; }

 private:
  void AddLine(std::string_view line);

  std::string bytes_;
  std::int32_t session_ = 0;
  std::int64_t origin_ = 0;
  LineListener* listener_ = nullptr;
};

}  // namespace vantiro
