/*
 * Walks the timing rows once in file order, keeping for each session number its latest stop row
 * and dropping it when a later row shows the session going on. Each session of the record is then
 * looked up by its start number, so the result lines up index by index with record.sessions.
 * StopText turns one such reason into the phrase shown to the user.
 */
#include "records/session_stops.h"

#include <charconv>
#include <map>

#include "session/session_events.h"
#include "text/shown_text.h"
#include "timing_file/timing_log.h"

namespace vantiro::cli {
namespace {

// Rows that change nothing in where a session stands.
bool LeavesTheSessionAsItStood(const Ttimingrow& row) {
  return row.event == timingevents::kError || row.event == sessionevents::kHold ||
         row.event == sessionevents::kResume;
}

template <typename T>
T Number(std::string_view text) {
  // Stays 0 when there are no digits to read, so an empty LINE becomes 0, the mark for no protocol
  // line.
  T value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The reader let the row in only with a detail "BLOCK;LINE;TEXT" (LINE maybe empty).
Tstopreason ReasonOf(const Ttimingrow& row) {
  const std::string_view detail = row.detail;
  const std::size_t first = detail.find(';');
  const std::size_t second = detail.find(';', first + 1);
  Tstopreason stop;
  stop.line = row.line;
  stop.block = Number<std::int32_t>(detail.substr(0, first));
  stop.protocolLine = Number<std::int64_t>(detail.substr(first + 1, second - first - 1));
  stop.text = std::string(detail.substr(second + 1));
  return stop;
}

}  // namespace

std::vector<std::optional<Tstopreason>> StopReasons(const Trecordfile& record,
                                                    const Ttimingfile& timing) {
  // Each session's stop, as long as nothing moved the session on after it.
  std::map<std::int32_t, std::optional<Tstopreason>> stops;
  for (const Ttimingrow& row : timing.rows) {
    if (row.event == timingevents::kStopped) {
      stops[row.session] = ReasonOf(row);
    } else if (!LeavesTheSessionAsItStood(row)) {
      stops[row.session].reset();
    }
  }
  std::vector<std::optional<Tstopreason>> reasons;
  for (const Trecordedsession& session : record.sessions) {
    const auto found = stops.find(session.start);
    // An end time in the record outweighs a stop row.
    reasons.push_back(!session.endTime && found != stops.end() ? found->second : std::nullopt);
  }
  return reasons;
}

std::string StopText(const Tstopreason& stop) {
  std::string text = "parou no bloco " + std::to_string(stop.block);
  if (stop.protocolLine != 0) {
    text += ", linha " + std::to_string(stop.protocolLine) + " do protocolo";
  }
  return text + ", com a mensagem: " + ShownMessage(stop.text);
}

}  // namespace vantiro::cli
