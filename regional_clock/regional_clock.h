#pragma once
// The clock of the session record, in the form of the system's regional settings: the short date,
// and the time with hours, minutes and seconds (regional_clock/time_form.h).
#include <QDateTime>
#include <QLocale>

#include "clock/clock.h"

namespace vantiro {

class Tregionalclock : public Tclock {
 public:
  // The program gives the system's settings; tests give a locale of their own.
  explicit Tregionalclock(QLocale locale = QLocale::system());
  // The local date and time now.
  Tstamp Now() const override;

 private:
  QLocale locale_;
};

// A moment as the locale writes it, in Windows-1252 bytes (ClockText), with its ISO form.
Tstamp StampOf(const QLocale& locale, const QDateTime& moment);

// The bytes of a date or time text: a narrow no-break space (which some locales put before the
// AM/PM text) becomes a plain space; a character that Windows-1252 lacks becomes its nearest
// letter or "?".
std::string ClockText(QString text);

}  // namespace vantiro
