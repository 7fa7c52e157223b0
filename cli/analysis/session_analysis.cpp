/*
 * Cuts a session's trials into runs of the same condition and works out one set of figures for
 * each run. The record, the replayed titration and the times are parallel lists, so one trial
 * position serves all three. AddTitration turns the replayed part of a run into free choices,
 * passes them to EstimateIndifference, and gives the resulting point and interval to
 * SolveDiscountRate. Without a replay or times, the fields that depend on them stay empty.
 */
#include "analysis/session_analysis.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "session/session_times.h"

namespace vantiro::cli {
namespace {

// Takes its own copy because it sorts. An even count averages the two middle values, so 1, 2, 3, 4
// gives 2.5.
std::optional<double> Median(std::vector<double> values) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// The wait a fixed-delay option imposes: a delay of 0 or below lasts the least, one tick.
std::int32_t FixedWait(std::int32_t option) { return sessiontimes::Waited(option); }

// The condition's figures from the replayed titration of its trials [first, last).
void AddTitration(Tconditionanalysis& c, const std::vector<Treplayedtrial>& replayed,
                  std::size_t first, std::size_t last, std::int32_t lastFree,
                  const std::vector<Trecordedtrial>& trials) {
  std::int32_t free = 0;
  std::int32_t forced = 0;
  std::int32_t adjustable = 0;
  std::vector<Tfreechoice> freeChoices;
  bool samePair = true;
  for (std::size_t i = first; i < last && i < replayed.size(); ++i) {
    const Treplayedtrial& trial = replayed[i];
    // A trial that is not known counts neither as free nor as forced, so the two counts can add up
    // to less than the condition's trials.
    if (!trial.known) continue;
    // The waits are compared in order of size, so 5 and 10 in one trial and 10 and 5 in another
    // are the same pair.
    const std::int32_t low = std::min(FixedWait(trial.af1), FixedWait(trial.af2));
    const std::int32_t high = std::max(FixedWait(trial.af1), FixedWait(trial.af2));
    if (!c.fixedLow) {
      c.af1 = FixedWait(trial.af1);
      c.af2 = FixedWait(trial.af2);
      c.fixedLow = low;
      c.fixedHigh = high;
    } else {
      // The first known trial's af1 and af2 stay as the reference, while fixedLow and fixedHigh
      // widen over the whole run.
      samePair = samePair && low == std::min(*c.af1, *c.af2) && high == std::max(*c.af1, *c.af2);
      c.fixedLow = std::min(*c.fixedLow, low);
      c.fixedHigh = std::max(*c.fixedHigh, high);
    }
    if (trial.free) {
      ++free;
      if (trials[i].choice == 2) ++adjustable;
      freeChoices.push_back({trial.adjustableDelay, trials[i].choice, trial.opensPair});
    } else {
      ++forced;
    }
  }
  // With more than one pair there is no single equation for k, so clearing both waits also keeps
  // the rate from being solved below.
  if (!samePair) {
    c.af1.reset();
    c.af2.reset();
  }
  c.freeTrials = free;
  c.forcedTrials = forced;
  c.freeAdjustable = adjustable;
  c.indifference = EstimateIndifference(freeChoices, lastFree);
  const Tindifference& point = *c.indifference;
  if (point.point && c.af1 && c.af2) {
    // EstimateIndifference sets low and high whenever it sets the point, so checking the point
    // covers all three.
    c.rate = SolveDiscountRate({*point.point, *point.low, *point.high}, *c.af1, *c.af2);
  }
}

}  // namespace

std::optional<double> AgeInYears(const std::string& age) {
  const auto digit = [&](std::size_t i) {
    // The cast matters for text outside ASCII: isdigit is undefined for a negative char.
    return i < age.size() && std::isdigit(static_cast<unsigned char>(age[i])) != 0;
  };
  std::size_t i = 0;
  while (i < age.size() && !digit(i)) ++i;
  if (i == age.size()) return std::nullopt;
  // The first number: digits, and a decimal comma or point with the digits after it.
  std::string number;
  for (; digit(i); ++i) number += age[i];
  // The separator counts only with a digit right after it: "7,5" gives 7.5, but "7, quase 8" gives
  // 7.
  if ((i < age.size() && (age[i] == ',' || age[i] == '.')) && digit(i + 1)) {
    number += '.';
    for (++i; digit(i); ++i) number += age[i];
  }
  double years = 0.0;
  // from_chars ignores the locale and reads only a decimal point, which is why a comma was stored
  // as a point.
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), years);
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return years;
}

Tsessionanalysis AnalyseSession(const Trecordedsession& session,
                                const std::vector<Treplayedtrial>* replayed,
                                const std::vector<Ttrialtimes>* times, std::int32_t lastFree) {
  Tsessionanalysis result;
  result.index = session.index;
  result.header = session.header;
  result.cutShortTrials = session.cutShortTrials;
  result.ended = session.endTime.has_value();
  const std::vector<Trecordedtrial>& trials = session.trials;
  std::size_t first = 0;
  while (first < trials.size()) {
    // Only neighbouring trials are grouped, so a condition number that came back later would start
    // another entry. The run holds at least the trial at first, so the outer loop always advances.
    std::size_t last = first;
    while (last < trials.size() && trials[last].condition == trials[first].condition) ++last;
    Tconditionanalysis c;
    c.index = trials[first].condition;
    c.firstTrial = trials[first].trialno;
    c.lastTrial = trials[last - 1].trialno;
    c.trials = static_cast<std::int32_t>(last - first);
    std::vector<double> choiceUs;
    std::vector<double> taskUs;
    for (std::size_t i = first; i < last; ++i) {
      const Trecordedtrial& trial = trials[i];
      if (trial.right) {
        ++c.right;
        ++(trial.choice == 1 ? c.pointsA : c.pointsB);
      }
      // The list of times may be shorter than the trials, and either time may be absent; such
      // trials are left out of that median.
      if (times != nullptr && i < times->size()) {
        if (const auto& us = (*times)[i].choiceUs) choiceUs.push_back(static_cast<double>(*us));
        if (const auto& us = (*times)[i].answerUs) taskUs.push_back(static_cast<double>(*us));
      }
    }
    // The runner's own count, where it wrote the condition's summary.
    const auto summary = static_cast<std::size_t>(c.index - 1);
    // An index of 0 wraps to a huge unsigned value and fails this test, so the points counted from
    // the trials stay.
    if (summary < session.summaries.size()) {
      c.pointsA = session.summaries[summary].pointsA;
      c.pointsB = session.summaries[summary].pointsB;
    }
    c.medianChoiceUs = Median(std::move(choiceUs));
    c.medianTaskUs = Median(std::move(taskUs));
    if (replayed != nullptr) AddTitration(c, *replayed, first, last, lastFree, trials);
    result.conditions.push_back(std::move(c));
    first = last;
  }
  return result;
}

}  // namespace vantiro::cli
