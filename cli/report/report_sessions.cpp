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
#include "replay/titration_replay.h"
#include "text/cp1252.h"

namespace vantiro::cli {
namespace {

// A protocol read once and replayed for every record that ran it.
struct Tloadedprotocol {
  TextLineStore store;
  Tprotocol protocol{store};
};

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

std::vector<std::string> ProtocolCandidates(const std::string& recordPath,
                                            const std::string& protocolName) {
  const std::filesystem::path folder = SystemPath(recordPath).parent_path();
  // Only the name's last part counts: a record names a protocol file, never where to look.
  const std::size_t cut = protocolName.find_last_of("/\\");
  const std::string name =
      Cp1252ToUtf8(cut == std::string::npos ? protocolName : protocolName.substr(cut + 1));
  if (name.empty() || name == "." || name == "..") return {};
  return {CorePath(folder / SystemPath(name)),
          CorePath((folder / ".." / "protocolos" / SystemPath(name)).lexically_normal())};
}

Treportinput ReadReportedSessions(const std::vector<std::string>& records,
                                  const std::optional<std::string>& protocol,
                                  std::int32_t lastFree, std::ostream& err, bool isoDates,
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
    if (isoDates) ReadIsoDates(*record, dateOrder, warnings);
    std::vector<std::string> fileWarnings;  // about the record as a whole

    // The protocol: the one given, or the one the record names where it lies.
    std::optional<std::string> protocolPath = protocol;
    if (protocolPath) {
      CheckProtocolNames(*record, *protocolPath, warnings);
    } else if (!record->sessions.empty() && !record->sessions.front().header.protocol.empty()) {
      const std::string& named = record->sessions.front().header.protocol;
      for (const std::string& candidate : ProtocolCandidates(path, named)) {
        std::error_code error;
        if (std::filesystem::is_regular_file(SystemPath(candidate), error)) {
          protocolPath = candidate;
          break;
        }
      }
      if (protocolPath) {
        CheckProtocolNames(*record, *protocolPath, warnings);
      } else {
        fileWarnings.push_back("o protocolo \"" + ShownText(named) +
                               "\" não foi encontrado ao lado do registro nem em ../protocolos/: "
                               "sem ele, a titulação não foi refeita (use --protocol)");
      }
    }
    std::optional<Treplay> replay;
    if (protocolPath) {
      if (Tprotocol* loaded = protocols.Load(*protocolPath, fileWarnings)) {
        replay = ReplayTitration(*record, *loaded);
        warnings.insert(warnings.end(), replay->warnings.begin(), replay->warnings.end());
      } else {
        protocolPath.reset();
      }
    }
    std::stable_sort(warnings.begin(), warnings.end(),
                     [](const Trecordwarning& a, const Trecordwarning& b) { return a.line < b.line; });

    std::optional<Ttrialtiming> times;
    std::vector<Trecordwarning> timingWarnings;
    const std::optional<std::string> timingPath = TimingFileOf(path);
    if (timingPath) {
      times = LoadTimes(*timingPath, *record, timingWarnings, err);
      if (!times) {
        input.findings = true;
        fileWarnings.push_back("o arquivo de tempos \"" + EscapeControls(*timingPath) +
                               "\" não pôde ser lido");
      }
    }

    ReportWarnings(err, path, warnings);
    for (const std::string& text : fileWarnings) err << EscapeControls(path) << ": aviso: " << text << '\n';
    if (timingPath) ReportWarnings(err, *timingPath, timingWarnings);
    if (!warnings.empty() || !fileWarnings.empty() || !timingWarnings.empty()) input.findings = true;

    const std::size_t firstOfRecord = input.sessions.size();
    for (std::size_t s = 0; s < record->sessions.size(); ++s) {
      const Trecordedsession& session = record->sessions[s];
      Treportedsession reported;
      reported.record = path;
      reported.sessionsInRecord = static_cast<std::int32_t>(record->sessions.size());
      reported.protocol = protocolPath;
      const std::vector<Treplayedtrial>* replayed =
          replay && s < replay->sessions.size() ? &replay->sessions[s] : nullptr;
      const std::vector<Ttrialtimes>* timed =
          times && s < times->sessions.size() ? &times->sessions[s] : nullptr;
      reported.withTimes = timed != nullptr;
      reported.analysis = AnalyseSession(session, replayed, timed, lastFree);
      if (replayed != nullptr && !session.trials.empty()) {
        reported.plot = BuildPlotData(session, *replayed, lastFree, timed);
      }
      input.sessions.push_back(std::move(reported));
    }
    if (record->sessions.empty()) continue;
    for (const Trecordwarning& warning : warnings) {
      input.sessions[firstOfRecord + SessionOfLine(*record, warning.line)].warnings.push_back(
          LineWarning(warning));
    }
    Treportedsession& first = input.sessions[firstOfRecord];
    first.warnings.insert(first.warnings.begin(), fileWarnings.begin(), fileWarnings.end());
    for (const Trecordwarning& warning : timingWarnings) {
      first.warnings.push_back(LineWarning(warning, "arquivo de tempos, "));
    }
  }
  return input;
}

}  // namespace vantiro::cli
