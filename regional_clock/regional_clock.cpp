/*
 * Turns a moment into a stamp with three texts: the locale's date, the locale's time with seconds,
 * and an ISO form. Now reads the clock once and leaves the rest to StampOf, so the three texts
 * agree even at midnight.
 */
#include "regional_clock/regional_clock.h"

#include "regional_clock/time_form.h"
#include "text/cp1252.h"

namespace vantiro {

Tregionalclock::Tregionalclock(QLocale locale) : locale_(std::move(locale)) {}

Tstamp Tregionalclock::Now() const { return StampOf(locale_, QDateTime::currentDateTime()); }

Tstamp StampOf(const QLocale& locale, const QDateTime& moment) {
  const QDate date = moment.date();
  const QTime time = moment.time();
  return {ClockText(locale.toString(date, QLocale::ShortFormat)),
          ClockText(locale.toString(time, TimeFormWithSeconds(locale))),
          IsoMoment(date.year(), date.month(), date.day(), time.hour(), time.minute(),
                    time.second())};
}

std::string ClockText(QString text) {
  // Replaced before the conversion, because Windows-1252 has no such space.
  text.replace(QChar(0x202F), u' ');
  return Utf8ToCp1252(text.toStdString());
}

}  // namespace vantiro
