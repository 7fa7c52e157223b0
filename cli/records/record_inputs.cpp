/*
 * Loads the record, protocol and timing files and words their errors and warnings for the error
 * stream. LoadRecord and LoadTimes catch failures, report them and return nothing, so an empty
 * result means that the message has been written. LoadTimes gathers what the readers found in one
 * list of warnings, which ReportWarnings can print.
 */
#include "records/record_inputs.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "files/path_parts.h"
#include "files/system_path.h"
#include "text/shown_text.h"
#include "failure.h"
#include "files/file_write.h"
#include "records/record_reader.h"
#include "records/session_starts.h"
#include "records/timing_reader.h"
#include "text/cp1252.h"

namespace vantiro::cli {

void ReportFileError(std::ostream& err, const std::string& path, std::string_view text) {
  // The path as people read it on this system, where the text names it too.
  const std::string shown = ShownPath(path);
  std::string message(text);
  // An empty path would be found at every position, so it is left out of the replacing.
  if (shown != path && !path.empty()) {
    for (std::size_t at = message.find(path); at != std::string::npos;
         at = message.find(path, at + shown.size())) {
      message.replace(at, path.size(), shown);
    }
  }
  err << "vantiro: " << EscapeControls(shown) << ": " << EscapeControls(message) << '\n';
}

std::string ReadInputFile(const std::string& path) { return ReadBoundedFile(path, kMostFileBytes); }

// Unlike LoadRecord, this lets failures pass to the caller.
void LoadInputProtocol(Tprotocol& protocol, const std::string& path) {
  TextBuffer text = ProtocolText(ReadInputFile(path));
  protocol.AdoptText(text);
}

std::optional<Trecordfile> LoadRecord(const std::string& path, std::ostream& err) {
  try {
    return ReadRecordOrJournal(path, ReadInputFile(path));
  } catch (const Failure& failure) {
    ReportFileError(err, path, failure.Message());
  } catch (const std::exception& failure) {  // e.g. a file too large for the memory
    ReportFileError(err, path, failure.what());
  }
  return std::nullopt;
}

// The result is a view into the argument, which must outlive it. A path that ends in a separator
// gives an empty name.
std::string_view FileNameOf(std::string_view path) {
  const std::size_t slash = LastSeparator(path);
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void CheckProtocolNames(const Trecordfile& record, const std::string& protocolPath,
                        std::vector<Trecordwarning>& warnings) {
  const std::string_view given = FileNameOf(protocolPath);
  for (const Trecordedsession& session : record.sessions) {
    // A header without its protocol line names no protocol; it is warned of already.
    if (session.header.protocol.empty()) continue;
    // The record's name is converted to UTF-8 before the comparison, which is exact: a difference
    // in case is enough for a warning.
    if (Cp1252ToUtf8(session.header.protocol) == given) continue;
    warnings.push_back({session.line, "a sessão " + std::to_string(session.index) +
                                          " usou o protocolo \"" + ShownText(session.header.protocol) +
                                          "\", não \"" + EscapeControls(given) + "\""});
  }
}

std::optional<std::string> TimingFileOf(const std::string& recordPath) {
  std::string path = TimingPathBeside(recordPath);
  std::error_code error;
  // With the error code exists does not throw; a path that cannot be examined counts as no timing
  // file.
  if (!std::filesystem::exists(SystemPath(path), error)) return std::nullopt;
  return path;
}

std::optional<Ttrialtiming> LoadTimes(const std::string& path, const Trecordfile& record,
                                      std::vector<Trecordwarning>& warnings, std::ostream& err,
                                      Tranblocks* ran) {
  try {
    const Ttimingfile timing = ReadTimingFile(ReadInputFile(path));
    Ttrialtiming times = TrialTimes(record, timing);
    times.stops = StopReasons(record, timing);
    times.starts = SessionStarts(record, timing);
    // Replaces whatever the caller's list held; the warnings of the trial times and, when asked
    // for, of the blocks are added to it.
    warnings = timing.warnings;
    warnings.insert(warnings.end(), times.warnings.begin(), times.warnings.end());
    if (ran != nullptr) {
      *ran = RanBlocks(record, timing);
      warnings.insert(warnings.end(), ran->warnings.begin(), ran->warnings.end());
    }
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

// Drops a path only when it is the timing name of another given path, so a list with both files of
// a session keeps the record alone. Paths are compared as text, and a timing file given without
// its record stays in the list.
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
  const std::string shownPath = EscapeControls(ShownPath(path));
  for (const Trecordwarning& warning : warnings) {
    err << shownPath;
    if (warning.line > 0) err << ':' << warning.line;
    err << ": aviso: " << warning.text << '\n';
  }
}


}  // namespace vantiro::cli
