#include "simulate/simulate_command.h"

#include <QDateTime>
#include <filesystem>
#include <sstream>

#include "command_line/arguments.h"
#include "command_line/result_output.h"
#include "text/shown_text.h"
#include "files/file_write.h"
#include "files/system_path.h"
#include "headless/virtual_session.h"
#include "protocol/protocol.h"
#include "protocol/text_line_store.h"
#include "records/record_inputs.h"
#include "random/random.h"
#include "record/session_header.h"
#include "record/session_record.h"
#include "session_files/session_names.h"
#include "simulate/session_report.h"
#include "simulate/simulated_participant.h"
#include "text/cp1252.h"

namespace vantiro::cli {
namespace {

QDateTime StartMoment(const std::string& text) {
  QDateTime start = QDateTime::fromString(QString::fromStdString(text), Qt::ISODate);
  if (!start.isValid()) {
    throw UsageError("o valor de --start deve ser uma data e hora AAAA-MM-DDTHH:MM:SS: \"" +
                     text + "\"");
  }
  return start;
}

}  // namespace

int RunSimulate(const Tsimulateoptions& options, std::ostream& out, std::ostream& err) {
  const QDateTime start = StartMoment(options.start);

  TextLineStore store;
  Tprotocol protocol(store);
  LoadInputProtocol(protocol, options.protocol);

  // The record and its timing file are made before the session runs, and take their names
  // together once both are written; into the null device, both go there.
  std::optional<Tresultoutput> recordFile;
  std::optional<Tresultoutput> timingFile;
  if (options.output) {
    recordFile.emplace(options.output, out);
    timingFile.emplace(IsNullDevice(*options.output) ? *options.output
                                                     : TimingPathOfRecord(*options.output),
                       out);
  }

  Tsessionrecord record;
  Ttiminglog timing;
  SeededRandom random(options.seed);
  Tvirtualsession session(protocol, record, random, start, options.reactionMs);
  session.KeepTimes(timing);
  // The start button: the header lines, stamped at the session's first moment.
  AppendSessionHeader(record,
                      {Utf8ToCp1252(options.participant), Utf8ToCp1252(options.age),
                       Utf8ToCp1252(options.experimenter), session.Clock().Now(),
                       Utf8ToCp1252(CorePath(SystemPath(options.protocol).filename())),
                       Utf8ToCp1252(options.instructions), options.pointsVisible});

  Tsimulatedparticipant participant(options.choose, options.accuracy, options.seed);
  const Tsessionoutcome outcome = session.Run(participant, kSessionLimitMs);

  // tobrin saves the record when the experimenter closes it, whether or not the session ended;
  // the timing file goes beside it.
  if (options.output) {
    recordFile->Stream() << record.Bytes();
    timingFile->Stream() << timing.Bytes();
    FinishTogether({&*recordFile, &*timingFile});
  }

  WriteSessionReport(outcome, session.NowMs(), out);
  if (outcome.kind != Tsessionoutcome::Kind::kEnded) {
    err << "vantiro: " << EscapeControls(options.protocol) << ": " << ShownMessage(outcome.message)
        << "\n";
    return 1;
  }
  return 0;
}

}  // namespace vantiro::cli
