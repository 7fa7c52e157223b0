#include "table/table_command.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "text/shown_text.h"
#include "failure.h"
#include "files/file_write.h"
#include "protocol/protocol.h"
#include "protocol/text_line_store.h"
#include "records/record_reader.h"
#include "records/timing_reader.h"
#include "records/trial_times.h"
#include "replay/titration_replay.h"
#include "table/csv.h"
#include "table/trial_table.h"
#include "text/cp1252.h"

namespace vantiro::cli {
namespace {

// "vantiro: <path>: <text>": a file the table leaves out.
void ReportFileError(std::ostream& err, const std::string& path, std::string_view text) {
  err << "vantiro: " << EscapeControls(path) << ": " << EscapeControls(text) << '\n';
}

// The record, or nothing when the file cannot be read or is not a record (which is reported).
std::optional<Trecordfile> LoadRecord(const std::string& path, std::ostream& err) {
  try {
    return ReadRecordOrJournal(path, ReadWholeFile(path));
  } catch (const Failure& failure) {
    ReportFileError(err, path, failure.Message());
  } catch (const std::exception& failure) {  // e.g. a file too large for the memory
    ReportFileError(err, path, failure.what());
  }
  return std::nullopt;
}

std::string_view FileNameOf(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Sessions whose "Protocolo:" line names another file than the protocol given.
void CheckProtocolNames(const Trecordfile& record, const std::string& protocolPath,
                        std::vector<Trecordwarning>& warnings) {
  const std::string_view given = FileNameOf(protocolPath);
  for (const Trecordedsession& session : record.sessions) {
    // A header without its protocol line names no protocol; it is warned of already.
    if (session.header.protocol.empty()) continue;
    if (Cp1252ToUtf8(session.header.protocol) == given) continue;
    warnings.push_back({session.line, "a sessão " + std::to_string(session.index) +
                                          " usou o protocolo \"" + ShownText(session.header.protocol) +
                                          "\", não \"" + EscapeControls(given) + "\""});
  }
}

// The timing file beside a record, when one lies there.
std::optional<std::string> TimingFileOf(const std::string& recordPath) {
  std::string path = TimingPathBeside(recordPath);
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  return path;
}

// The times of the record's trials from the timing file at path, or nothing when the file cannot
// be read (which is reported). Warnings of the timing file go to warnings.
std::optional<Ttrialtiming> LoadTimes(const std::string& path, const Trecordfile& record,
                                      std::vector<Trecordwarning>& warnings, std::ostream& err) {
  try {
    const Ttimingfile timing = ReadTimingFile(ReadWholeFile(path));
    Ttrialtiming times = TrialTimes(record, timing);
    warnings = timing.warnings;
    warnings.insert(warnings.end(), times.warnings.begin(), times.warnings.end());
    std::stable_sort(
        warnings.begin(), warnings.end(),
        [](const Trecordwarning& a, const Trecordwarning& b) { return a.line < b.line; });
    return times;
  } catch (const Failure& failure) {
    ReportFileError(err, path, failure.Message());
  } catch (const std::exception& failure) {
    ReportFileError(err, path, failure.what());
  }
  return std::nullopt;
}

// The records given, without the timing files among them whose record is given too: a whole
// folder ("registro/*") names each timing file beside its record, and it is read with its record.
std::vector<std::string> RecordsOnly(const std::vector<std::string>& given) {
  std::vector<std::string> timingNames;
  for (const std::string& path : given) timingNames.push_back(TimingPathBeside(path));
  std::vector<std::string> records;
  for (const std::string& path : given) {
    if (std::find(timingNames.begin(), timingNames.end(), path) == timingNames.end()) {
      records.push_back(path);
    }
  }
  return records;
}

void ReportWarnings(std::ostream& err, const std::string& path,
                    const std::vector<Trecordwarning>& warnings) {
  const std::string shownPath = EscapeControls(path);
  for (const Trecordwarning& warning : warnings) {
    err << shownPath;
    if (warning.line > 0) err << ':' << warning.line;
    err << ": aviso: " << warning.text << '\n';
  }
}

}  // namespace

int RunTable(const Ttableoptions& options, std::ostream& out, std::ostream& err) {
  TextLineStore store;
  Tprotocol protocol(store);
  if (options.protocol) {
    try {
      protocol.LoadProtocol(*options.protocol);
    } catch (const Failure& failure) {
      ReportFileError(err, *options.protocol, failure.Message());
      return 1;
    }
  }
  bool findings = false;
  const std::vector<std::string> records = RecordsOnly(options.records);
  // The time columns are there when any record has a timing file beside it.
  std::vector<std::optional<std::string>> timingFiles;
  for (const std::string& path : records) timingFiles.push_back(TimingFileOf(path));
  const bool withTimes = std::any_of(timingFiles.begin(), timingFiles.end(),
                                     [](const auto& file) { return file.has_value(); });
  Tcsvwriter csv(out);
  WriteTrialTableHeader(csv, options.protocol.has_value(), withTimes);
  for (std::size_t r = 0; r < records.size(); ++r) {
    const std::string& path = records[r];
    std::optional<Trecordfile> record = LoadRecord(path, err);
    if (!record) {
      findings = true;
      continue;
    }
    std::vector<Trecordwarning> warnings = std::move(record->warnings);
    std::optional<Treplay> replay;
    if (options.protocol) {
      CheckProtocolNames(*record, *options.protocol, warnings);
      replay = ReplayTitration(*record, protocol);
      warnings.insert(warnings.end(), replay->warnings.begin(), replay->warnings.end());
      std::stable_sort(
          warnings.begin(), warnings.end(),
          [](const Trecordwarning& a, const Trecordwarning& b) { return a.line < b.line; });
    }
    std::optional<Ttrialtiming> times;
    std::vector<Trecordwarning> timingWarnings;
    if (timingFiles[r]) {
      times = LoadTimes(*timingFiles[r], *record, timingWarnings, err);
      if (!times) findings = true;
    }
    WriteTrialRows(csv, path, *record, replay ? &*replay : nullptr, withTimes,
                   times ? &*times : nullptr);
    ReportWarnings(err, path, warnings);
    if (timingFiles[r]) ReportWarnings(err, *timingFiles[r], timingWarnings);
    if (!warnings.empty() || !timingWarnings.empty()) findings = true;
  }
  csv.Flush();
  return findings ? 1 : 0;
}

}  // namespace vantiro::cli
