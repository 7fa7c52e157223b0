/*
 * Chooses round steps for chart axes, then places and labels the ticks. ValueAxis and TrialStep
 * turn the axis length into a largest number of steps, and RoundStep lifts the raw step to a round
 * one. Quotients get a slack of 1e-9, so that binary rounding neither adds nor drops a tick.
 */
#include "figures/axis_ticks.h"

#include <algorithm>
#include <cmath>

#include "figures/decimal_text.h"

namespace vantiro {

double RoundStep(double least) {
  double power = std::pow(10.0, std::floor(std::log10(least)));
  for (;;) {
    for (const double factor : {1.0, 2.0, 5.0}) {
      // A hair below: 0.3 / 3 is not exactly 0.1 in binary.
      if (factor * power >= least * (1.0 - 1e-9)) return factor * power;
    }
    power *= 10.0;
  }
}

// Each tick is n * step, not a running sum, so rounding errors do not pile up.
std::vector<double> TicksBetween(double low, double high, double step) {
  std::vector<double> ticks;
  const double first = std::ceil(low / step - 1e-9);
  for (double n = first; n * step <= high + step * 1e-9; n += 1.0) ticks.push_back(n * step);
  return ticks;
}

double RoundUp(double value, double step) { return std::ceil(value / step - 1e-9) * step; }

std::string TickLabel(double value, double step) {
  // Step 0.05: -log10 is about 1.3, so two decimals.
  const int decimals = step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
  return DecimalText(value, decimals, ',');
}

std::string OneDecimal(double value) { return DecimalText(value, 1, ','); }

// For highest 10, length 100 and spacing 20: at most 5 steps, reach 10.5, raw step 2.1, hence step
// 5 and top 15.
Tvalueaxis ValueAxis(double highest, double length, double spacing, bool wholeSteps) {
  const double most = std::max(2.0, std::floor(length / spacing));
  const double reach = std::max(highest * 1.05, 1.0);
  Tvalueaxis axis;
  axis.step = RoundStep(reach / most);
  if (wholeSteps) axis.step = std::max(axis.step, 1.0);
  axis.top = RoundUp(reach, axis.step);
  return axis;
}

double TrialStep(double first, double last, double length, double spacing) {
  const double most = std::max(2.0, std::floor(length / spacing));
  return std::max(1.0, RoundStep((last - first + 1.0) / most));
}

double ConditionEndAt(std::int32_t firstTrialOfNext) { return firstTrialOfNext - 0.5; }

}  // namespace vantiro
