#pragma once
// The trial sequencer: walks the participant through the protocol one block at a time, driven by
// the screen's clicks and timer events. It holds the one session state and works on the
// protocol, the record, the screen, the generator and the clock it is given. It catches nothing:
// a failure ends the running operation at the failing step, keeping what was done before it.
#include <string>
#include <vector>

#include "clock/clock.h"
#include "protocol/protocol.h"
#include "random/random.h"
#include "record/session_record.h"
#include "session/screen.h"
#include "session/session_events.h"
#include "session/session_state.h"

namespace vantiro {

class Tsequencer {
 public:
  Tsequencer(Tprotocol& protocol, Tsessionrecord& record, Tscreen& screen, Trandom& random,
             const Tclock& clock);

  // The participant clicked the instruction picture.
  void StartTrials();
  // The participant chose alternative 1 (fixed) or 2 (adjustable).
  void Choose(int alt);
  // The sequencer timer elapsed.
  void Tick();
  // Whether the next tick ends what the ticks count (a wait, a feedback page, a pause): its
  // handler then shows the next page.
  bool NextTickEnds() const;
  // The participant clicked number i (1..5): a pick when it moves; a click on a number that
  // stands still, drawn so or picked already, changes nothing but is told (clique_numero).
  void PickNumber(int i);
  // The motion timer elapsed.
  void MoveNumbers();

  // The experimenter holds the session where it stands: the screen holds its timers and music,
  // and the participant's clicks change nothing until Continue. Holding a session held already,
  // or continuing one that is not, does nothing. The record is untouched by both.
  void Pause();
  void Continue();

  // One of the operations above failed with message (UTF-8, as the failure carries it), which
  // ended it at the failing step: the session stands where the failure left it. The followers
  // are told where and why (Tsessionstop): the block the sequencer was at, the protocol's line
  // when the message is the conversion error of one of that block's values, and the error box's
  // text. Changes nothing in the state.
  void Stopped(std::string_view utf8Message);

  // Who is told the session's events from now on, besides those told already; each is told once.
  void AddEvents(Tsessionevents* events);
  // Who is told them no more.
  void RemoveEvents(Tsessionevents* events);

  Tsession state;

 private:
  void Report(std::string_view name, std::string detail, std::int32_t trial);
  // Shows a page, and tells it.
  void Show(std::string_view page);
  // Reads block trialno into block (only when it is read whole), tells it with its lines and
  // sets the covers.
  void PutBlockInForce();
  // Shows the waiting page and starts counting the chosen alternative's delay.
  void StartDelay();
  // Tells the choice just made (free: the other alternative was offered too) and its delay.
  void ReportChoice(bool free);
  // The phase handlers of Tick, in the order in which Tick runs them.
  void PauseOver();
  void WrongOver();
  void NextBlock();
  void RightOver();
  void DelayOver();

  Tprotocol& protocol_;
  Tsessionrecord& record_;
  Tscreen& screen_;
  Trandom& random_;
  const Tclock& clock_;
  std::vector<Tsessionevents*> events_;
};

// The adjustable alternative's delay as a choice of it would set it now: ajubase + ajuste (wrapping
// in 32 bits), at least 1 second.
std::int32_t AdjustableDelay(const Tsession& state);

// The picture of a task's number (0..10), relative to the program's folder.
std::string NumberPicture(std::int32_t value);
// Every picture a task can put on the screen: the two backgrounds, then the numbers' pictures.
std::vector<std::string> TaskPictures();

// "Quais dois números somados resultam em <sum>?" as Windows-1252 bytes.
std::string QuestionText(std::int32_t targetsum);

}  // namespace vantiro
