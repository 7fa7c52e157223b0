/*
 * Turns a list of record paths into report sessions, one record at a time. For each record, the
 * timing file is read first, because the blocks it may keep decide whether a protocol file is
 * needed; then come the dates, the protocol, the replay, and one reported session per recorded
 * one. Warnings gather in separate lists for the record's lines, the files as a whole and the
 * timing file, are written to err, and are then attached to sessions. Protocols are shared between
 * records through a cache that lives for one call.
 */
#include "report/report_sessions.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "files/system_path.h"
#include "text/shown_text.h"
#include "failure.h"
#include "protocol/protocol.h"
#include "records/iso_date.h"
#include "protocol/text_line_store.h"
#include "records/record_inputs.h"
#include "replay/record_protocol.h"
#include "replay/titration_replay.h"
#include "report/session_order.h"
#include "text/cp1252.h"

namespace vantiro::cli {
namespace {

// A protocol read once and replayed for every record that ran it.
struct Tloadedprotocol {
  // Declared before protocol, which is built on it: members are constructed in this order and
  // destroyed in reverse.
  TextLineStore store;
  Tprotocol protocol{store};
};

// Caches each protocol by path. A failed load is kept as a null entry with its message, so every
// later record naming that path gets the same warning without another read. The pointer Load
// returns stays good while this object lives, since the map holds the protocol through a
// unique_ptr and removes no entry.
class Tprotocols {
 public:
  // The protocol at path, or nothing when it cannot be read (which goes to warnings).
  Tprotocol* Load(const std::string& path, std::vector<std::string>& warnings) {
    auto found = loaded_.find(path);
    if (found == loaded_.end()) {
      auto loaded = std::make_unique<Tloadedprotocol>();
      try {
        LoadInputProtocol(loaded->protocol, path);
      } catch (const Failure& failure) {
        failed_[path] = ShownMessage(failure.Message());
        loaded.reset();
      }
      found = loaded_.emplace(path, std::move(loaded)).first;
    }
    if (!found->second) {
      warnings.push_back("o protocolo \"" + EscapeControls(path) +
                         "\" não pôde ser lido: " + failed_[path]);
      return nullptr;
    }
    return &found->second->protocol;
  }

 private:
  std::map<std::string, std::unique_ptr<Tloadedprotocol>> loaded_;
  std::map<std::string, std::string> failed_;
};

std::string LineWarning(const Trecordwarning& warning, std::string_view prefix = {}) {
  std::string text(prefix);
  if (warning.line > 0) text += "linha " + std::to_string(warning.line) + ": ";
  return text + warning.text;
}

// The session of the record a warning of one of its lines belongs to.
std::size_t SessionOfLine(const Trecordfile& record, std::int64_t line) {
  std::size_t index = 0;
  for (std::size_t s = 0; s < record.sessions.size(); ++s) {
    if (record.sessions[s].line <= line) index = s;
  }
  return index;
}

}  // namespace

Treportinput ReadReportedSessions(const std::vector<std::string>& records,
                                  const std::optional<std::string>& protocol,
                                  std::int32_t lastFree, std::ostream& err,
                                  Tdateorder dateOrder) {
  Treportinput input;
  Tprotocols protocols;
  for (const std::string& path : RecordsOnly(records)) {
    std::optional<Trecordfile> record = LoadRecord(path, err);
    if (!record) {
      input.findings = true;
      continue;
    }
    std::vector<Trecordwarning> warnings = std::move(record->warnings);
    std::vector<std::string> fileWarnings;  // about the record as a whole

    std::optional<Ttrialtiming> times;
    std::vector<Trecordwarning> timingWarnings;
    Tranblocks ran;  // the blocks the sessions ran, where the timing file keeps them
    const std::optional<std::string> timingPath = TimingFileOf(path);
    if (timingPath) {
      times = LoadTimes(*timingPath, *record, timingWarnings, err, &ran);
      if (!times) {
        input.findings = true;
        fileWarnings.push_back("o arquivo de tempos \"" + EscapeControls(*timingPath) +
                               "\" não pôde ser lido");
      }
    }
    // The dates the sessions are listed by, and data_iso and hora_iso.
    ReadIsoDates(*record, dateOrder, times ? times->starts : std::vector<std::string>{}, warnings);
    // Whether some session with trials is replayed with the protocol file, its blocks not kept.
    bool needsFile = false;
    for (std::size_t s = 0; s < record->sessions.size(); ++s) {
      // The list of kept blocks can be shorter than the record's sessions, so the index is checked
      // before it is read.
      const bool kept = s < ran.sessions.size() && ran.sessions[s];
      if (!kept && !record->sessions[s].trials.empty()) needsFile = true;
    }

    // The protocol: the one given, or the one the record names where it lies.
    const Trecordprotocol found = FindRecordProtocol(path, *record, protocol);
    std::optional<std::string> protocolPath = found.path;
    if (protocolPath) {
      CheckProtocolNames(*record, *protocolPath, warnings);
    } else if (found.missing && needsFile) {
      fileWarnings.push_back(*found.missing + ": sem ele, a titulação não foi refeita (use --protocol)");
    }
    Tprotocol* loaded = protocolPath ? protocols.Load(*protocolPath, fileWarnings) : nullptr;
    // Clearing the path keeps the sessions below from naming a protocol file that could not be
    // loaded.
    if (loaded == nullptr) protocolPath.reset();
    if (loaded != nullptr) CheckRanBlocks(*record, ran, *loaded, *protocolPath, warnings);
    std::optional<Treplay> replay;
    // Kept blocks alone are enough for a replay, so loaded may be null here.
    if (loaded != nullptr || ran.Any()) {
      replay = ReplayTitration(*record, loaded, ran);
      warnings.insert(warnings.end(), replay->warnings.begin(), replay->warnings.end());
    }
    // Sorted only after the last step that adds to the list. Being stable, the sort leaves
    // warnings of one line in the order they were found.
    std::stable_sort(warnings.begin(), warnings.end(),
                     [](const Trecordwarning& a, const Trecordwarning& b) { return a.line < b.line; });

    ReportWarnings(err, path, warnings);
    for (const std::string& text : fileWarnings) err << EscapeControls(path) << ": aviso: " << text << '\n';
    if (timingPath) ReportWarnings(err, *timingPath, timingWarnings);
    if (!warnings.empty() || !fileWarnings.empty() || !timingWarnings.empty()) input.findings = true;

    // An index rather than a reference, because the push_back calls below can reallocate the
    // vector.
    const std::size_t firstOfRecord = input.sessions.size();
    for (std::size_t s = 0; s < record->sessions.size(); ++s) {
      const Trecordedsession& session = record->sessions[s];
      Treportedsession reported;
      reported.record = path;
      reported.sessionsInRecord = static_cast<std::int32_t>(record->sessions.size());
      const bool ranKept = s < ran.sessions.size() && ran.sessions[s];
      reported.protocol = ranKept ? timingPath : protocolPath;
      // A replay covers the whole record, yet a session with neither kept blocks nor a loaded
      // protocol file has no source named in reported.protocol. Such a session is analysed without
      // replayed trials even when another session of the record was replayed.
      const std::vector<Treplayedtrial>* replayed =
          replay && reported.protocol && s < replay->sessions.size() ? &replay->sessions[s]
                                                                     : nullptr;
      const std::vector<Ttrialtimes>* timed =
          times && s < times->sessions.size() ? &times->sessions[s] : nullptr;
      reported.withTimes = timed != nullptr;
      if (times && s < times->stops.size()) reported.stop = times->stops[s];
      reported.analysis = AnalyseSession(session, replayed, timed, lastFree);
      if (replayed != nullptr && !session.trials.empty()) {
        reported.plot = BuildPlotData(session, *replayed, lastFree, timed);
      }
      input.sessions.push_back(std::move(reported));
    }
    // With no session to carry them, the warnings have gone to err only; going on would index past
    // the end of input.sessions.
    if (record->sessions.empty()) continue;
    for (const Trecordwarning& warning : warnings) {
      input.sessions[firstOfRecord + SessionOfLine(*record, warning.line)].warnings.push_back(
          LineWarning(warning));
    }
    Treportedsession& first = input.sessions[firstOfRecord];
    // Put in front, so that warnings about whole files are read before those about single lines.
    first.warnings.insert(first.warnings.begin(), fileWarnings.begin(), fileWarnings.end());
    for (const Trecordwarning& warning : timingWarnings) {
      first.warnings.push_back(LineWarning(warning, "arquivo de tempos, "));
    }
  }
  // Must come last: firstOfRecord counts on each record's sessions standing together in reading
  // order.
  SortSessions(input.sessions);
  return input;
}

}  // namespace vantiro::cli
