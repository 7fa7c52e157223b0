/*
 * Chooses round steps, places ticks on their multiples and writes the labels. Quotients and
 * logarithms are compared with a tiny tolerance, so that binary rounding neither adds nor drops a
 * step, tick or decimal.
 */
#include "chart/axis_ticks.h"

#include <charconv>
#include <cmath>

namespace vantiro::cli {
namespace {

std::string Fixed(double value, int decimals) {
  char digits[64];
  const auto end =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals).ptr;
  std::string text(digits, end);
  // A value that rounds to zero is "0", never "-0".
  if (text.find_first_not_of("-0.") == std::string::npos) {
    text = text.substr(text[0] == '-' ? 1 : 0);
  }
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

}  // namespace

// For 30 the power starts at 10, and 10 and 20 are too small, so 50 is returned. For 70 even 50
// fails, and the next power gives 100.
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

std::vector<double> TicksBetween(double low, double high, double step) {
  std::vector<double> ticks;
  const double first = std::ceil(low / step - 1e-9);
  // Each tick is a whole number times step, so rounding errors do not build up along the axis.
  for (double n = first; n * step <= high + step * 1e-9; n += 1.0) ticks.push_back(n * step);
  return ticks;
}

double RoundUp(double value, double step) { return std::ceil(value / step - 1e-9) * step; }

std::string TickLabel(double value, double step) {
  // A step of 0.05 has -log10 of about 1.3, hence two decimals.
  const int decimals = step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
  return Fixed(value, decimals);
}

std::string OneDecimal(double value) { return Fixed(value, 1); }

}  // namespace vantiro::cli
