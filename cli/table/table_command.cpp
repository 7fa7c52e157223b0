#include "table/table_command.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "command_line/shown_text.h"
#include "failure.h"
#include "files/file_write.h"
#include "protocol/protocol.h"
#include "protocol/text_line_store.h"
#include "records/record_reader.h"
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
  Tcsvwriter csv(out);
  WriteTrialTableHeader(csv, options.protocol.has_value());
  for (const std::string& path : options.records) {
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
    WriteTrialRows(csv, path, *record, replay ? &*replay : nullptr);
    ReportWarnings(err, path, warnings);
    if (!warnings.empty()) findings = true;
  }
  csv.Flush();
  return findings ? 1 : 0;
}

}  // namespace vantiro::cli
