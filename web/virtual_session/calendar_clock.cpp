/*
 * Splits a count of seconds into calendar date and time of day by plain arithmetic, consulting no
 * time zone or locale, so the clock's stamps depend only on its start and the virtual time.
 */
#include "virtual_session/calendar_clock.h"

#include <chrono>
#include <string>

namespace vantiro::web {
namespace {

// n as at least width digits, with zeros in front.
std::string Digits(unsigned n, int width) {
  std::string text = std::to_string(n);
  // The size check keeps the unsigned subtraction from wrapping when the text is already longer
  // than width.
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), '0');
  return text;
}

}  // namespace

Tstamp CalendarStamp(std::int64_t seconds) {
  using namespace std::chrono;
  // Division truncates toward zero, so a negative count would give a negative second;
  // 1'767'607'200 gives day 20'458 and second 36'000, 10:00:00 on 2026-01-05.
  const std::int64_t day = seconds / 86'400;
  const std::int64_t second = seconds % 86'400;
  const year_month_day date{sys_days{days{day}}};
  const int year = static_cast<int>(date.year());
  const auto month = static_cast<unsigned>(date.month());
  const auto monthDay = static_cast<unsigned>(date.day());
  const auto hour = static_cast<unsigned>(second / 3600);
  const auto minute = static_cast<unsigned>(second / 60 % 60);
  const auto secondOfMinute = static_cast<unsigned>(second % 60);
  return {Digits(monthDay, 2) + "/" + Digits(month, 2) + "/" +
              Digits(static_cast<unsigned>(year), 4),
          Digits(hour, 2) + ":" + Digits(minute, 2) + ":" + Digits(secondOfMinute, 2),
          IsoMoment(year, static_cast<int>(month), static_cast<int>(monthDay),
                    static_cast<int>(hour), static_cast<int>(minute),
                    static_cast<int>(secondOfMinute))};
}

// Whole seconds only: 1'999 ms of virtual time still stamps start_ + 1.
Tstamp Tcalendarclock::Now() const { return CalendarStamp(start_ + time_.now / 1000); }

}  // namespace vantiro::web
