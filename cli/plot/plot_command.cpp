#include "plot/plot_command.h"

#include "failure.h"
#include "files/file_write.h"
#include "plot/plot_data.h"
#include "plot/session_chart.h"
#include "protocol/protocol.h"
#include "protocol/text_line_store.h"
#include "records/record_inputs.h"
#include "records/record_reader.h"
#include "records/timing_reader.h"
#include "records/trial_times.h"
#include "replay/record_protocol.h"
#include "replay/titration_replay.h"

namespace vantiro::cli {
namespace {

void Warn(std::ostream& err, const std::string& path, const Trecordwarning& warning) {
  err << path;
  if (warning.line > 0) err << ":" << warning.line;
  err << ": aviso: " << warning.text << "\n";
}

// The record's sessions; a file that is no record fails with its name in front.
Trecordfile ReadRecord(const std::string& path) {
  std::string bytes;
  try {
    bytes = ReadInputFile(path);
    return ReadRecordOrJournal(path, bytes);
  } catch (const Failure& failure) {
    throw Failure(path + ": " + failure.Message());
  }
}

}  // namespace

int RunPlot(const Tplotoptions& options, std::ostream& err) {
  const Trecordfile record = ReadRecord(options.record);
  const Trecordprotocol found = FindRecordProtocol(options.record, record, options.protocol);
  if (!found.path) {
    throw Failure(options.record + ": " +
                  found.missing.value_or("o registro não nomeia o protocolo da sessão") +
                  ": sem ele, a titulação não pode ser refeita (use --protocol)");
  }
  TextLineStore store;
  Tprotocol protocol(store);
  LoadInputProtocol(protocol, *found.path);
  std::vector<Trecordwarning> protocolWarnings;
  CheckProtocolNames(record, *found.path, protocolWarnings);

  const auto count = static_cast<std::int32_t>(record.sessions.size());
  if (options.session > count) {
    throw Failure(options.record + ": o registro tem " + std::to_string(count) +
                  (count == 1 ? " sessão" : " sessões") + "; não há a sessão " +
                  std::to_string(options.session));
  }
  const Trecordedsession& session = record.sessions[options.session - 1];
  if (session.trials.empty()) {
    throw Failure(options.record + ": a sessão " + std::to_string(options.session) +
                  " não tem nenhuma tentativa completa");
  }

  const Treplay replay = ReplayTitration(record, protocol);
  // The choice times come from the timing file beside the record, which must be there.
  const std::string timingPath = TimingPathBeside(options.record);
  std::optional<Ttrialtiming> times;
  std::vector<Trecordwarning> timingWarnings;
  if (options.choiceTimes) {
    std::string bytes;
    try {
      bytes = ReadInputFile(timingPath);
    } catch (const Failure& failure) {
      throw Failure(timingPath + ": " + failure.Message());
    }
    const Ttimingfile timing = ReadTimingFile(bytes);
    times = TrialTimes(record, timing);
    timingWarnings = timing.warnings;
    timingWarnings.insert(timingWarnings.end(), times->warnings.begin(), times->warnings.end());
  }
  const Tplotdata data =
      BuildPlotData(session, replay.sessions[options.session - 1], options.lastFree,
                    times ? &times->sessions[options.session - 1] : nullptr);
  WriteSessionChart(data, options.output, options.width, options.height);

  for (const Trecordwarning& warning : record.warnings) Warn(err, options.record, warning);
  for (const Trecordwarning& warning : protocolWarnings) Warn(err, options.record, warning);
  for (const Trecordwarning& warning : replay.warnings) Warn(err, options.record, warning);
  for (const Trecordwarning& warning : timingWarnings) Warn(err, timingPath, warning);
  return record.warnings.empty() && protocolWarnings.empty() && replay.warnings.empty() &&
                 timingWarnings.empty()
             ? 0
             : 1;
}

}  // namespace vantiro::cli
