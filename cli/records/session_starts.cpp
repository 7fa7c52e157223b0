#include "records/session_starts.h"

#include <map>

#include "timing_file/timing_log.h"

namespace vantiro::cli {

std::vector<std::string> SessionStarts(const Trecordfile& record, const Ttimingfile& timing) {
  // The reader lets in one inicio_sessao row for each session, its detail empty or a moment.
  std::map<std::int32_t, std::string> moments;
  for (const Ttimingrow& row : timing.rows) {
    if (row.event == timingevents::kSessionStart) moments[row.session] = row.detail;
  }
  std::vector<std::string> starts;
  for (const Trecordedsession& session : record.sessions) {
    const auto found = moments.find(session.start);
    starts.push_back(found != moments.end() ? found->second : std::string());
  }
  return starts;
}

}  // namespace vantiro::cli
