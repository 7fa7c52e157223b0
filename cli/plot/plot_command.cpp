/*
 * Reads a session record, replays its titration and writes the picture of one session, gathering
 * on the way the warnings that decide the exit code. The replay takes its blocks from two sources,
 * the timing file beside the record and the protocol file. Unless choice times were asked for,
 * failing to read one of them is only a warning as long as the other can serve. What makes the
 * picture impossible is thrown as a Failure, and warnings are printed only after the picture is
 * written.
 */
#include "plot/plot_command.h"

#include "failure.h"
#include "files/file_write.h"
#include "plot/plot_data.h"
#include "plot/session_chart.h"
#include "protocol/protocol.h"
#include "protocol/text_line_store.h"
#include "records/record_inputs.h"
#include "records/ran_blocks.h"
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
  // The timing file beside the record gives the blocks the sessions ran, and the choice times,
  // for which it must be there.
  const std::string timingPath = TimingPathBeside(options.record);
  std::optional<Ttimingfile> timing;
  std::vector<Trecordwarning> protocolWarnings;
  // With choiceTimes the read is tried even when TimingFileOf finds nothing, and its failure ends
  // the command. Without it, a failed read leaves timing empty and costs a warning.
  if (options.choiceTimes || TimingFileOf(options.record)) {
    try {
      timing = ReadTimingFile(ReadInputFile(timingPath));
    } catch (const Failure& failure) {
      if (options.choiceTimes) throw Failure(timingPath + ": " + failure.Message());
      protocolWarnings.push_back({0, "o arquivo de tempos \"" + timingPath +
                                         "\" não pôde ser lido: " + failure.Message()});
    }
  }
  const Tranblocks ran = timing ? RanBlocks(record, *timing) : Tranblocks{};

  const auto count = static_cast<std::int32_t>(record.sessions.size());
  // Only the upper bound is tested here: options.session must already be at least 1, because it is
  // used below as session - 1.
  if (options.session > count) {
    throw Failure(options.record + ": o registro tem " + std::to_string(count) +
                  (count == 1 ? " sessão" : " sessões") + "; não há a sessão " +
                  std::to_string(options.session));
  }
  // Without the protocol file, the blocks that ran serve when every session up to this one
  // that the replay runs has them.
  bool ranServes = true;
  // For session 3 this looks at indices 0 to 2. A session without complete trials does not count
  // against the ran blocks, and gaps in later sessions do not matter.
  for (std::int32_t s = 0; s < options.session; ++s) {
    const bool kept = static_cast<std::size_t>(s) < ran.sessions.size() && ran.sessions[s];
    if (!kept && !record.sessions[s].trials.empty()) ranServes = false;
  }
  const Trecordprotocol found = FindRecordProtocol(options.record, record, options.protocol);
  if (!found.path && !ranServes) {
    throw Failure(options.record + ": " +
                  found.missing.value_or("o registro não nomeia o protocolo da sessão") +
                  ": sem ele, a titulação não pode ser refeita (use --protocol)");
  }
  TextLineStore store;
  Tprotocol protocol(store);
  bool fileRead = false;
  if (found.path) {
    try {
      LoadInputProtocol(protocol, *found.path);
      fileRead = true;
    } catch (const Failure& failure) {
      // Without usable ran blocks the protocol was the last source, so its failure is passed on
      // unchanged.
      if (!ranServes) throw;
      protocolWarnings.push_back({0, "o protocolo \"" + *found.path +
                                         "\" não pôde ser lido: " + failure.Message()});
    }
  }
  if (fileRead) {
    CheckProtocolNames(record, *found.path, protocolWarnings);
    CheckRanBlocks(record, ran, protocol, *found.path, protocolWarnings);
  }

  const Trecordedsession& session = record.sessions[options.session - 1];
  if (session.trials.empty()) {
    throw Failure(options.record + ": a sessão " + std::to_string(options.session) +
                  " não tem nenhuma tentativa completa");
  }

  // A null protocol tells the replay that no file was read; the object itself exists even after a
  // failed load, so it must not be passed then.
  const Treplay replay = ReplayTitration(record, fileRead ? &protocol : nullptr, ran);
  std::optional<Ttrialtiming> times;
  std::vector<Trecordwarning> timingWarnings;
  if (timing) {
    timingWarnings = timing->warnings;
    timingWarnings.insert(timingWarnings.end(), ran.warnings.begin(), ran.warnings.end());
  }
  if (options.choiceTimes) {
    // timing surely holds a value here, since with choiceTimes a failed read has already thrown.
    times = TrialTimes(record, *timing);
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
  // A result of 1 can come with a complete picture: one warning from any of the four lists is
  // enough.
  return record.warnings.empty() && protocolWarnings.empty() && replay.warnings.empty() &&
                 timingWarnings.empty()
             ? 0
             : 1;
}

}  // namespace vantiro::cli
