/*
 * Joins a recorded session, trial by trial, with its replay and its optional choice times into the
 * points and conditions of a picture. Points, replayed trials and times share one index, the
 * trial's position in the session. A first pass builds the points and finds where conditions begin
 * and end; the estimates per condition come after it, because they need each condition's final
 * trial range.
 */
#include "plot/plot_data.h"

#include <algorithm>

#include "analysis/indifference.h"
#include "figures/axis_ticks.h"
#include "text/cp1252.h"
#include "text/shown_text.h"

namespace vantiro::cli {
namespace {

// Forced trials count towards the fixed band but not towards the indifference point.
void EstimateCondition(Tplotcondition& condition, const std::vector<Tplotpoint>& points,
                       const std::vector<Treplayedtrial>& replayed, std::int32_t lastFree) {
  std::vector<Tfreechoice> freeChoices;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Tplotpoint& point = points[i];
    if (point.trialno < condition.firstTrial || point.trialno > condition.lastTrial) continue;
    // This test must come before replayed[i] is read: a point is known only if the replay has an
    // entry at its index.
    if (!point.known) continue;
    // Delays below 1 count as 1, so af1 = 0 and af2 = 5 give a band from 1 to 5.
    const std::int32_t a = std::max<std::int32_t>(replayed[i].af1, 1);
    const std::int32_t b = std::max<std::int32_t>(replayed[i].af2, 1);
    condition.fixedLow = std::min(condition.fixedLow.value_or(std::min(a, b)), std::min(a, b));
    condition.fixedHigh = std::max(condition.fixedHigh.value_or(std::max(a, b)), std::max(a, b));
    if (point.free) {
      freeChoices.push_back({point.adjustableDelay, point.choice, replayed[i].opensPair});
    }
  }
  const Tindifference estimate = EstimateIndifference(freeChoices, lastFree);
  condition.freeTrialsAveraged = estimate.averaged;
  condition.indifference = estimate.point;
  // The two caveats exclude each other: this one needs too few free trials, the next one enough of
  // them.
  condition.fewFreeTrials = estimate.point.has_value() && !estimate.enough;
  condition.unsettled = estimate.enough && !estimate.settled;
}

}  // namespace

Tplotdata BuildPlotData(const Trecordedsession& session,
                        const std::vector<Treplayedtrial>& replayed, std::int32_t lastFree,
                        const std::vector<Ttrialtimes>* times) {
  Tplotdata data;
  data.choiceTimes = times != nullptr;
  data.title = EscapeControls("Participante: " + Cp1252ToUtf8(session.header.participant) +
                              " — sessão de " + Cp1252ToUtf8(session.header.date) + ", " +
                              Cp1252ToUtf8(session.header.time));
  for (std::size_t i = 0; i < session.trials.size(); ++i) {
    const Trecordedtrial& trial = session.trials[i];
    Tplotpoint point;
    point.trialno = trial.trialno;
    point.choice = trial.choice;
    point.right = trial.right;
    point.waited = trial.delay;
    // A missing time leaves choiceSeconds empty rather than 0; 2,350,000 becomes 2.35 s.
    if (times != nullptr && i < times->size() && (*times)[i].choiceUs) {
      point.choiceSeconds = static_cast<double>(*(*times)[i].choiceUs) / 1e6;
    }
    if (i < replayed.size() && replayed[i].known) {
      point.known = true;
      point.free = replayed[i].free;
      point.adjustableOffered = replayed[i].adjustableOffered;
      point.adjustableDelay = replayed[i].adjustableDelay;
    }
    // A change of condition index opens a new condition, and the pause before it is placed from
    // its first trial.
    if (data.conditions.empty() || data.conditions.back().index != trial.condition) {
      if (!data.conditions.empty()) {
        data.pauses.push_back(ConditionEndAt(trial.trialno));
      }
      Tplotcondition condition;
      condition.index = trial.condition;
      condition.firstTrial = trial.trialno;
      data.conditions.push_back(condition);
    }
    data.conditions.back().lastTrial = trial.trialno;
    data.points.push_back(point);
  }
  // A record closed during a condition pause has the ended condition's summary and no trial
  // after it: its end is marked all the same.
  if (!data.conditions.empty() &&
      session.summaries.size() >= static_cast<std::size_t>(data.conditions.back().index)) {
    // If condition 2 ends at trial 40 and there are two summaries, the mark is placed as if a next
    // condition began at trial 41.
    data.pauses.push_back(ConditionEndAt(data.conditions.back().lastTrial + 1));
  }
  for (Tplotcondition& condition : data.conditions) {
    EstimateCondition(condition, data.points, replayed, lastFree);
  }
  return data;
}

}  // namespace vantiro::cli
