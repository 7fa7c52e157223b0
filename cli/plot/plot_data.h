#pragma once
// What the picture of a session shows, worked out from the record and the replayed titration:
// the adjustable delay at each trial, each choice and answer, the condition pauses and, per
// condition, the fixed alternative's delays and the estimated indifference point.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/record_file.h"
#include "records/trial_times.h"
#include "replay/titration_replay.h"

namespace vantiro::cli {

struct Tplotpoint {
  std::int32_t trialno = 0;
  std::int32_t choice = 0;  // 1 fixed, 2 adjustable
  bool right = false;
  bool free = false;
  bool known = false;  // the replay reached this trial; otherwise no delay is known
  // The trial offered B, and adjustableDelay is what it cost; a trial that offered only A is no
  // point of the titration's line, and its mark stands at the delay it waited.
  bool adjustableOffered = false;
  std::int32_t adjustableDelay = 0;
  std::int32_t waited = 0;  // the delay the record gives the trial
  // From the choice page shown to the choice click, when the timing file tells it.
  std::optional<double> choiceSeconds;
};

struct Tplotcondition {
  std::int32_t index = 1;
  std::int32_t firstTrial = 0;  // trial numbers as written
  std::int32_t lastTrial = 0;
  // The mean adjustable delay of the condition's last free-choice trials, when it has any.
  std::optional<double> indifference;
  std::int32_t freeTrialsAveraged = 0;
  // Fewer free trials than the settling rule averages: the point comes with that caveat.
  bool fewFreeTrials = false;
  // Enough free trials, but the halves of the averaged ones differ beyond the settling rule.
  bool unsettled = false;
  // The fixed alternative's shortest and longest wait over the condition's replayed trials.
  std::optional<std::int32_t> fixedLow;
  std::optional<std::int32_t> fixedHigh;
};

struct Tplotdata {
  std::string title;  // UTF-8
  std::vector<Tplotpoint> points;
  // Where each condition ends on the axis of trials (figures/axis_ticks.h: ConditionEndAt).
  std::vector<double> pauses;
  std::vector<Tplotcondition> conditions;
  // The picture has a second panel: the choice times per trial.
  bool choiceTimes = false;
};

// lastFree: how many of a condition's last free-choice trials the indifference point averages.
// times, when given, are the session's trial times (one entry per trial): the picture then has
// the panel of choice times.
Tplotdata BuildPlotData(const Trecordedsession& session,
                        const std::vector<Treplayedtrial>& replayed, std::int32_t lastFree,
                        const std::vector<Ttrialtimes>* times = nullptr);

}  // namespace vantiro::cli
