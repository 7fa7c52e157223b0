#pragma once
// Round axis ticks: a step of 1, 2 or 5 times a power of ten, and labels with a decimal comma.
#include <string>
#include <vector>

namespace vantiro::cli {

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

}  // namespace vantiro::cli
