#include "report/report_command.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "failure.h"
#include "files/file_write.h"
#include "files/system_path.h"
#include "report/report_html.h"
#include "report/report_sessions.h"
#include "report/summary_csv.h"
#include "table/csv.h"

namespace vantiro::cli {
namespace {

bool EndsWith(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A record in a folder: a closed record or a journal, not a timing file.
bool IsRecordName(const std::string& name) {
  if (EndsWith(name, ".tempos.csv") || EndsWith(name, ".tempos.parcial")) return false;
  return EndsWith(name, ".txt") || EndsWith(name, ".parcial");
}

}  // namespace

std::vector<std::string> ReportRecords(const std::vector<std::string>& operands) {
  std::vector<std::string> records;
  for (const std::string& operand : operands) {
    std::error_code error;
    if (!std::filesystem::is_directory(SystemPath(operand), error)) {
      records.push_back(operand);
      continue;
    }
    std::vector<std::string> inFolder;
    for (const auto& entry : std::filesystem::directory_iterator(SystemPath(operand), error)) {
      std::error_code kind;
      if (!entry.is_regular_file(kind)) continue;
      if (IsRecordName(CorePath(entry.path().filename()))) inFolder.push_back(CorePath(entry.path()));
    }
    std::sort(inFolder.begin(), inFolder.end());
    records.insert(records.end(), inFolder.begin(), inFolder.end());
  }
  return records;
}

int RunReport(const Treportoptions& options, std::ostream& err) {
  const Treportinput input =
      ReadReportedSessions(ReportRecords(options.records), options.protocol, options.lastFree, err);
  if (input.sessions.empty()) throw Failure("nenhuma sessão pôde ser lida; nada foi gravado");
  if (options.html) WriteFileReplacing(*options.html, ReportHtml(input.sessions, options.lastFree));
  if (options.csv) {
    std::ostringstream text;
    {
      Tcsvwriter csv(text);
      WriteSummaryCsv(csv, input.sessions);
    }
    WriteFileReplacing(*options.csv, text.str());
  }
  return input.findings ? 1 : 0;
}

}  // namespace vantiro::cli
