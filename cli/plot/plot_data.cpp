#include "plot/plot_data.h"

#include "text/cp1252.h"

namespace vantiro::cli {
namespace {

void EstimateIndifference(Tplotcondition& condition, const std::vector<Tplotpoint>& points,
                          std::int32_t lastFree) {
  double total = 0.0;
  std::int32_t count = 0;
  for (auto it = points.rbegin(); it != points.rend() && count < lastFree; ++it) {
    if (it->trialno < condition.firstTrial || it->trialno > condition.lastTrial) continue;
    if (!it->known || !it->free) continue;
    total += it->adjustableDelay;
    ++count;
  }
  condition.freeTrialsAveraged = count;
  if (count > 0) condition.indifference = total / count;
}

}  // namespace

Tplotdata BuildPlotData(const Trecordedsession& session,
                        const std::vector<Treplayedtrial>& replayed, std::int32_t lastFree,
                        const std::vector<Ttrialtimes>* times) {
  Tplotdata data;
  data.choiceTimes = times != nullptr;
  data.title = "Participante: " + Cp1252ToUtf8(session.header.participant) + " — sessão de " +
               Cp1252ToUtf8(session.header.date) + ", " + Cp1252ToUtf8(session.header.time);
  for (std::size_t i = 0; i < session.trials.size(); ++i) {
    const Trecordedtrial& trial = session.trials[i];
    Tplotpoint point{trial.trialno, trial.choice, trial.right, false, false, 0, {}};
    if (times != nullptr && i < times->size() && (*times)[i].choiceUs) {
      point.choiceSeconds = static_cast<double>(*(*times)[i].choiceUs) / 1e6;
    }
    if (i < replayed.size() && replayed[i].known) {
      point.known = true;
      point.free = replayed[i].free;
      point.adjustableDelay = replayed[i].adjustableDelay;
    }
    if (data.conditions.empty() || data.conditions.back().index != trial.condition) {
      if (!data.conditions.empty()) {
        data.pauses.push_back((data.conditions.back().lastTrial + trial.trialno) / 2.0);
      }
      data.conditions.push_back({trial.condition, trial.trialno, trial.trialno, {}, 0});
    }
    data.conditions.back().lastTrial = trial.trialno;
    data.points.push_back(point);
  }
  for (Tplotcondition& condition : data.conditions) {
    EstimateIndifference(condition, data.points, lastFree);
  }
  return data;
}

}  // namespace vantiro::cli
