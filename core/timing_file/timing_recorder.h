#pragma once
// Writes the timing file's rows as the session goes: the sequencer's events, each block it puts
// in force with its lines (so that the protocol as it ran is kept, whatever the protocol box or
// file holds later), the pages as the screen shows them and the error boxes. A sequencer event is stamped with the time of the input
// being handled, when the caller set one before forwarding it (a click), and otherwise with the
// clock's now (a timer, a handler) under the recorder's own source. Steps are completed where the
// record completes its own: after an answer, a pause's end and the session's end; a stop and an
// error box are steps of their own.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "clock/monotonic_clock.h"
#include "session/session_events.h"
#include "timing_file/timing_log.h"

namespace vantiro {

class Ttimingrecorder final : public Tsessionevents {
 public:
  // ownSource: the source of the times the recorder takes from clock itself ("programa" in the
  // program, "virtual" in a simulation).
  Ttimingrecorder(Ttiminglog& log, const Tmonotonicclock& clock,
                  std::string_view ownSource = timingsources::kProgram);

  // Starts the log's next session now, before its first trial; startedAt is its start as the
  // record's start line stamps it (Tstamp::iso: AAAA-MM-DDTHH:MM:SS, local time).
  void StartSession(std::string_view startedAt);
  // The input about to be forwarded happened at ns, known from source; until ClearInputTime,
  // the events it causes take that time.
  void SetInputTime(std::int64_t ns, std::string_view source);
  void ClearInputTime();

  // Page name (Windows-1252 bytes, as the core names pages) was shown at ns, known from source.
  void PageShown(std::string_view name, std::int64_t ns, std::string_view source);
  // An error box shows text (UTF-8, as the failure carries it: ErrorBoxText), now; a step of
  // its own.
  void Error(std::string_view utf8Text);

  void TrialInForce(std::int32_t trialno) override;
  // A bloco row: the block's lines (Windows-1252 bytes) in UTF-8.
  void BlockInForce(std::int32_t trialno, std::string_view lines) override;
  void Happened(const Tsessionevent& event) override;
  // The row sessao_parada, in the trial in force, now.
  void Stopped(const Tsessionstop& stop) override;

 private:
  // Appends a row at the input's time when one is set, else at the clock's now.
  void AddRow(std::int32_t trial, std::string_view event, std::string_view detail);

  Ttiminglog& log_;
  const Tmonotonicclock& clock_;
  std::string ownSource_;
  std::int32_t trial_ = 0;
  std::optional<std::int64_t> inputNs_;
  std::string inputSource_;
};

// RAII for one input: sets the recorder's input time (when there is a recorder) and clears it on
// leaving, also when the handler throws.
class Tinputtime {
 public:
  Tinputtime(Ttimingrecorder* recorder, std::int64_t ns, std::string_view source);
  ~Tinputtime();
  Tinputtime(const Tinputtime&) = delete;
  Tinputtime& operator=(const Tinputtime&) = delete;

 private:
  Ttimingrecorder* recorder_;
};

}  // namespace vantiro
