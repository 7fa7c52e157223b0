#include "replay/titration_replay.h"

#include <QDateTime>
#include <optional>

#include "text/shown_text.h"
#include "headless/virtual_session.h"
#include "protocol/text_line_store.h"
#include "random/random.h"
#include "record/session_record.h"
#include "replay/recorded_participant.h"

namespace vantiro::cli {

Treplay ReplayTitration(const Trecordfile& record, Tprotocol& protocol) {
  return ReplayTitration(record, &protocol, Tranblocks{});
}

Treplay ReplayTitration(const Trecordfile& record, Tprotocol* file, const Tranblocks& ran) {
  Treplay replay;
  // Without blocks that ran, the file is replayed as it is; with them, each session's own text is
  // put in a protocol of the replay's before the session runs.
  TextLineStore ranStore;
  Tprotocol ranProtocol(ranStore);
  const bool withRan = ran.Any();
  std::optional<std::string> fileText;  // copied once, when a session without its blocks needs it
  Tprotocol* used = withRan ? &ranProtocol : file;
  if (used == nullptr) used = &ranProtocol;
  // The replay's own record and draws: only the choices and the answers steer the titration.
  Tsessionrecord scratch;
  SeededRandom random(0);
  Tvirtualsession session(*used, scratch, random, QDateTime(QDate(2000, 1, 1), QTime(0, 0)),
                          1000);
  Trecordedparticipant participant;
  bool stopped = false;
  for (std::size_t s = 0; s < record.sessions.size(); ++s) {
    const Trecordedsession& recorded = record.sessions[s];
    participant.Begin(recorded.trials);
    const std::optional<std::string>* blocks =
        s < ran.sessions.size() && ran.sessions[s] ? &ran.sessions[s] : nullptr;
    // A session with neither its blocks nor a protocol file is not replayed, nor any after it.
    if (blocks == nullptr && file == nullptr && !recorded.trials.empty()) stopped = true;
    if (!stopped && withRan && blocks != nullptr) ranStore.Assign(**blocks);
    if (!stopped && withRan && blocks == nullptr && file != nullptr) {
      if (!fileText) fileText = file->Text();
      ranStore.Assign(*fileText);
    }
    if (!stopped && !recorded.trials.empty()) {
      const Tsessionoutcome outcome = session.Run(participant, kSessionLimitMs);
      const std::vector<Treplayedtrial> replayed = participant.Replayed();
      const bool allMade = replayed.empty() || replayed.back().known;
      if (!allMade) {
        stopped = true;
        const std::string why = outcome.kind == Tsessionoutcome::Kind::kEnded
                                    ? "o protocolo acaba antes das tentativas do registro"
                                    : ShownMessage(outcome.message);
        replay.warnings.push_back({recorded.line, "a titulação refeita parou na sessão " +
                                                      std::to_string(recorded.index) + ": " +
                                                      why});
      }
    }
    replay.sessions.push_back(participant.Replayed());
  }
  for (Trecordwarning& warning : participant.Warnings()) replay.warnings.push_back(warning);
  return replay;
}

}  // namespace vantiro::cli
