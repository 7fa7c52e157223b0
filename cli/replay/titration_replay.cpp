#include "replay/titration_replay.h"

#include <QDateTime>

#include "text/shown_text.h"
#include "headless/virtual_session.h"
#include "random/random.h"
#include "record/session_record.h"
#include "replay/recorded_participant.h"

namespace vantiro::cli {

Treplay ReplayTitration(const Trecordfile& record, Tprotocol& protocol) {
  Treplay replay;
  // The replay's own record and draws: only the choices and the answers steer the titration.
  Tsessionrecord scratch;
  SeededRandom random(0);
  Tvirtualsession session(protocol, scratch, random, QDateTime(QDate(2000, 1, 1), QTime(0, 0)),
                          1000);
  Trecordedparticipant participant;
  bool stopped = false;
  for (const Trecordedsession& recorded : record.sessions) {
    participant.Begin(recorded.trials);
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
