/*
 * Runs the report command: expands the operands into records, reads their sessions once and writes
 * the outputs asked for from that one reading. RunReport opens the outputs, reads, fills each
 * stream and finishes them in a single call, so a failure on the way comes before any of them is
 * finished.
 */
#include "report/report_command.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "command_line/result_output.h"
#include "failure.h"
#include "files/system_path.h"
#include "report/methods_text.h"
#include "report/participant_pool.h"
#include "report/pooled_csv.h"
#include "report/report_html.h"
#include "report/report_sessions.h"
#include "report/summary_csv.h"
#include "session_files/session_names.h"
#include "table/csv.h"
#include "table/xlsx_sheet.h"

namespace vantiro::cli {
namespace {

// A record in a folder: a closed record or a journal, not a timing file.
bool IsRecordName(const std::string& name) {
  // Timing names are ruled out first, so a name that also ends like a record is still left out.
  if (name.ends_with(kTimingExtension) || name.ends_with(kTimingJournalExtension)) return false;
  return name.ends_with(kRecordExtension) || name.ends_with(kJournalExtension);
}

}  // namespace

std::vector<std::string> ReportRecords(const std::vector<std::string>& operands) {
  std::vector<std::string> records;
  for (const std::string& operand : operands) {
    std::error_code error;
    // A path that does not exist or cannot be examined counts as no folder and is passed on as a
    // record, which leaves the reader to report it.
    if (!std::filesystem::is_directory(SystemPath(operand), error)) {
      records.push_back(operand);
      continue;
    }
    std::vector<std::string> inFolder;
    for (const auto& entry : std::filesystem::directory_iterator(SystemPath(operand), error)) {
      // What is no regular file is taken too, and refused by its reader with the reason.
      std::error_code kind;
      if (entry.is_directory(kind)) continue;
      if (IsRecordName(CorePath(entry.path().filename()))) inFolder.push_back(CorePath(entry.path()));
    }
    // Directory order is unspecified, so the sort makes the report's input repeatable. It works
    // within one folder; the operands keep the order given, and repeated files are not merged.
    std::sort(inFolder.begin(), inFolder.end());
    records.insert(records.end(), inFolder.begin(), inFolder.end());
  }
  return records;
}

int RunReport(const Treportoptions& options, std::ostream& out, std::ostream& err) {
  // Every output is made before anything is read, and they take their names together at the end.
  std::optional<Tresultoutput> html;
  std::optional<Tresultoutput> summary;
  std::optional<Tresultoutput> spreadsheet;
  std::optional<Tresultoutput> pooled;
  if (options.html) html.emplace(options.html, out);
  if (options.csv) summary.emplace(options.csv, out);
  if (options.xlsx) spreadsheet.emplace(options.xlsx, out);
  if (options.pooledCsv) pooled.emplace(options.pooledCsv, out);
  const Treportinput input =
      ReadReportedSessions(ReportRecords(options.records), options.protocol, options.lastFree, err,
                           options.dateOrder);
  // Thrown before any report content goes to a stream. Some sessions failing is not enough to stop
  // here; the rest are still reported.
  if (input.sessions.empty()) throw Failure("nenhuma sessão pôde ser lida; nada foi gravado");
  std::vector<Tresultoutput*> outputs;
  if (html) {
    html->Stream() << ReportHtml(input.sessions, options.lastFree,
                                 options.madeOn.empty() ? TodayInWords() : options.madeOn);
    outputs.push_back(&*html);
  }
  if (summary) {
    Tcsvwriter csv(summary->Stream());
    WriteSummaryCsv(csv, input.sessions);
    csv.Flush();
    outputs.push_back(&*summary);
  }
  if (spreadsheet) {
    XlsxSheet sheet("resumo");
    // The function that fills the CSV summary fills the sheet too, so both have the same table.
    WriteSummaryCsv(sheet, input.sessions);
    sheet.Save(spreadsheet->Stream());
    outputs.push_back(&*spreadsheet);
  }
  if (pooled) {
    Tcsvwriter csv(pooled->Stream());
    WritePooledCsv(csv, PoolSessions(input.sessions));
    csv.Flush();
    outputs.push_back(&*pooled);
  }
  // The pointers lead into the optionals above, which must not be reset or filled again before
  // this call.
  FinishTogether(outputs);
  return input.findings ? 1 : 0;
}

}  // namespace vantiro::cli
