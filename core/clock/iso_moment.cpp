#include <string>

#include "clock/clock.h"

namespace vantiro {
namespace {

// n as at least width digits, with zeros in front.
std::string Digits(int n, std::size_t width) {
  std::string text = std::to_string(n);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

}  // namespace

std::string IsoMoment(int year, int month, int day, int hour, int minute, int second) {
  return Digits(year, 4) + "-" + Digits(month, 2) + "-" + Digits(day, 2) + "T" + Digits(hour, 2) +
         ":" + Digits(minute, 2) + ":" + Digits(second, 2);
}

}  // namespace vantiro
