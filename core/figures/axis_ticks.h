#pragma once
// Round axis ticks, as every chart of the system draws them: a step of 1, 2 or 5 times a power
// of ten, every multiple of the step labelled, labels with a decimal comma; and where the end of
// a condition stands on an axis of trials.
#include <cstdint>
#include <string>
#include <vector>

namespace vantiro {

// The least of 1, 2 and 5 × 10^n that is at least least (least > 0).
double RoundStep(double least);

// The multiples of step from low to high, both included where they fall on one.
std::vector<double> TicksBetween(double low, double high, double step);

// The smallest multiple of step at or above value.
double RoundUp(double value, double step);

// A tick's label: as many decimals as step needs, a decimal comma ("0,5", "12").
std::string TickLabel(double value, double step);

// A value with one decimal and a decimal comma ("5,5"); as the tables show a delay.
std::string OneDecimal(double value);

// An axis of values from 0: the round step between labelled ticks and the top tick, at or above
// highest (and above 0), so that ticks lie at least spacing apart on an axis length long.
// wholeSteps: the values are whole numbers (seconds of delay), and so is the step.
struct Tvalueaxis {
  double step = 1.0;
  double top = 1.0;
};
Tvalueaxis ValueAxis(double highest, double length, double spacing, bool wholeSteps = false);

// The round step (at least 1) between the labelled trials of an axis from first to last trial,
// so that labels lie at least spacing apart on an axis length long.
double TrialStep(double first, double last, double length, double spacing);

// Where a condition's end is marked on an axis of trials: halfway between its last trial and
// the first trial of the next condition.
double ConditionEndAt(std::int32_t firstTrialOfNext);

}  // namespace vantiro
