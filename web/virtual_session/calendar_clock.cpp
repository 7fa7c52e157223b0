#include "virtual_session/calendar_clock.h"

#include <chrono>
#include <string>

namespace vantiro::web {
namespace {

// n as at least width digits, with zeros in front.
std::string Digits(unsigned n, int width) {
  std::string text = std::to_string(n);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), '0');
  return text;
}

}  // namespace

Tstamp CalendarStamp(std::int64_t seconds) {
  using namespace std::chrono;
  const std::int64_t day = seconds / 86'400;
  const std::int64_t second = seconds % 86'400;
  const year_month_day date{sys_days{days{day}}};
  return {Digits(static_cast<unsigned>(date.day()), 2) + "/" +
              Digits(static_cast<unsigned>(date.month()), 2) + "/" +
              Digits(static_cast<unsigned>(static_cast<int>(date.year())), 4),
          Digits(static_cast<unsigned>(second / 3600), 2) + ":" +
              Digits(static_cast<unsigned>(second / 60 % 60), 2) + ":" +
              Digits(static_cast<unsigned>(second % 60), 2)};
}

Tstamp Tcalendarclock::Now() const { return CalendarStamp(start_ + time_.now / 1000); }

}  // namespace vantiro::web
