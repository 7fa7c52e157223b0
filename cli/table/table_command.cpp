/*
 * Loads session records one after another and writes their trials to a sheet, with warnings on a
 * separate stream. For a record, timing is loaded first, since its start times feed the date
 * reading and its blocks feed the protocol check and the replay; rows come after the replay, and
 * warnings last. A record that fails to load is skipped and the rest go on, while a protocol that
 * fails ends the run before the header.
 */
#include "table/table_command.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "failure.h"
#include "protocol/protocol.h"
#include "protocol/text_line_store.h"
#include "records/iso_date.h"
#include "records/record_inputs.h"
#include "records/trial_times.h"
#include "replay/record_protocol.h"
#include "replay/titration_replay.h"
#include "table/csv.h"
#include "table/trial_table.h"

namespace vantiro::cli {
namespace {

// Why each session that stopped did, at its row of the timing file.
void AddStopWarnings(const Trecordfile& record, const Ttrialtiming& times,
                     std::vector<Trecordwarning>& warnings) {
  // Stops and sessions are paired by position, and the shorter list ends the walk.
  for (std::size_t s = 0; s < times.stops.size() && s < record.sessions.size(); ++s) {
    if (!times.stops[s]) continue;
    warnings.push_back({times.stops[s]->line, "a sessão " +
                                                  std::to_string(record.sessions[s].index) + " " +
                                                  StopText(*times.stops[s])});
  }
  // Sorting by line mixes the stops among the warnings already there; a stable sort keeps the
  // given order of warnings on the same line.
  std::stable_sort(
      warnings.begin(), warnings.end(),
      [](const Trecordwarning& a, const Trecordwarning& b) { return a.line < b.line; });
}

}  // namespace

int RunTable(const Ttableoptions& options, std::ostream& out, std::ostream& err) {
  Tcsvwriter csv(out);
  const int status = RunTable(options, csv, err);
  // Hands over the last rows, which may be below the size that flushes by itself, before the
  // status is returned.
  csv.Flush();
  return status;
}

int RunTable(const Ttableoptions& options, SheetWriter& csv, std::ostream& err) {
  TextLineStore store;
  Tprotocol protocol(store);
  if (options.protocol) {
    try {
      LoadInputProtocol(protocol, *options.protocol);
    } catch (const Failure& failure) {
      ReportFileError(err, *options.protocol, failure.Message());
      return 1;
    }
  }
  bool findings = false;
  const std::vector<std::string> records = RecordsOnly(options.records);
  // The time columns are there when any record has a timing file beside it.
  std::vector<std::optional<std::string>> timingFiles;
  // Kept parallel to records, so index r finds a record's timing file.
  for (const std::string& path : records) timingFiles.push_back(TimingFileOf(path));
  const bool withTimes = std::any_of(timingFiles.begin(), timingFiles.end(),
                                     [](const auto& file) { return file.has_value(); });
  WriteTrialTableHeader(csv, options.protocol.has_value(), withTimes);
  for (std::size_t r = 0; r < records.size(); ++r) {
    const std::string& path = records[r];
    std::optional<Trecordfile> record = LoadRecord(path, err);
    if (!record) {
      findings = true;
      continue;
    }
    // The warnings leave the record here and gather later findings; the record itself is still
    // used below.
    std::vector<Trecordwarning> warnings = std::move(record->warnings);
    std::optional<Ttrialtiming> times;
    std::vector<Trecordwarning> timingWarnings;
    Tranblocks ran;  // the blocks the sessions ran, where the timing file keeps them
    if (timingFiles[r]) {
      times = LoadTimes(*timingFiles[r], *record, timingWarnings, err, &ran);
      // A timing file that fails to load still lets the record's rows be written, without times,
      // but the status becomes 1.
      if (!times) findings = true;
    }
    ReadIsoDates(*record, options.dateOrder, times ? times->starts : std::vector<std::string>{},
                 warnings);
    std::stable_sort(
        warnings.begin(), warnings.end(),
        [](const Trecordwarning& a, const Trecordwarning& b) { return a.line < b.line; });
    std::optional<Treplay> replay;
    if (options.protocol) {
      CheckProtocolNames(*record, *options.protocol, warnings);
      CheckRanBlocks(*record, ran, protocol, *options.protocol, warnings);
      replay = ReplayTitration(*record, &protocol, ran);
      warnings.insert(warnings.end(), replay->warnings.begin(), replay->warnings.end());
      // Sorted again because the replay's warnings are appended after the first sort.
      std::stable_sort(
          warnings.begin(), warnings.end(),
          [](const Trecordwarning& a, const Trecordwarning& b) { return a.line < b.line; });
    }
    if (times) AddStopWarnings(*record, *times, timingWarnings);
    WriteTrialRows(csv, path, *record, replay ? &*replay : nullptr, withTimes,
                   times ? &*times : nullptr);
    ReportWarnings(err, path, warnings);
    if (timingFiles[r]) ReportWarnings(err, *timingFiles[r], timingWarnings);
    if (!warnings.empty() || !timingWarnings.empty()) findings = true;
  }
  return findings ? 1 : 0;
}

}  // namespace vantiro::cli
