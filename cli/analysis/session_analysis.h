#pragma once
// What a session found, per condition: its trials, free and forced; how often the free choices
// took the ADJUSTABLE alternative; the indifference point and whether the titration settled; the
// discount rate that point means; right answers and points; and, with the timing file, the median
// choice and task times. Plain values, worked out from the record, the replayed titration and the
// trials' times.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/discount_rate.h"
#include "analysis/indifference.h"
#include "records/record_file.h"
#include "records/trial_times.h"
#include "replay/titration_replay.h"

namespace vantiro::cli {

struct Tconditionanalysis {
  std::int32_t index = 1;       // from 1, within the session
  std::int32_t firstTrial = 0;  // trial numbers as written
  std::int32_t lastTrial = 0;
  std::int32_t trials = 0;
  // What the replayed titration tells; without it (no protocol) these stay empty.
  std::optional<std::int32_t> freeTrials;
  std::optional<std::int32_t> forcedTrials;
  std::optional<std::int32_t> freeAdjustable;  // free choices of the ADJUSTABLE alternative
  std::optional<Tindifference> indifference;
  // The fixed alternative's two waits (af1 and af2, each at least 1 s, as the runner waits),
  // when every replayed trial of the condition has the same.
  std::optional<std::int32_t> af1;
  std::optional<std::int32_t> af2;
  // The fixed waits' lowest and highest over the condition's replayed trials.
  std::optional<std::int32_t> fixedLow;
  std::optional<std::int32_t> fixedHigh;
  // With an indifference point and one pair of fixed waits.
  std::optional<Tdiscountrate> rate;
  std::int32_t right = 0;
  std::int32_t pointsA = 0;  // the points of the condition's summary, or counted from its trials
  std::int32_t pointsB = 0;  // where the record has no summary for it
  // Medians over the trials whose times the timing file gives, in microseconds: whole, or a half
  // where two trials share the middle, so that one division gives seconds or milliseconds as
  // exactly as a double holds them.
  std::optional<double> medianChoiceUs;
  std::optional<double> medianTaskUs;
};

struct Tsessionanalysis {
  std::int32_t index = 1;  // from 1, in the record's order
  Tsessionheader header;
  std::int32_t cutShortTrials = 0;
  bool ended = false;  // the record has the session's end lines
  std::vector<Tconditionanalysis> conditions;
};

// replayed (one entry per trial) when the titration was replayed with the protocol; times (one
// entry per trial) when the timing file gave them. lastFree: the free trials the rule averages.
Tsessionanalysis AnalyseSession(const Trecordedsession& session,
                                const std::vector<Treplayedtrial>* replayed,
                                const std::vector<Ttrialtimes>* times,
                                std::int32_t lastFree = kSettlingTrials);

// The age as a number, when the text holds one ("9 anos" gives 9, "7,5" gives 7.5).
std::optional<double> AgeInYears(const std::string& age);

}  // namespace vantiro::cli
