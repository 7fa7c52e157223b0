/*
 * Stamps a moment with its date and time as the locale writes them, the time with seconds, both in
 * Windows-1252 bytes.
 */
#include "clock/regional_clock.h"

#include "clock/time_form.h"
#include "text/cp1252.h"

namespace vantiro {
namespace {

std::string RecordBytes(QString text) {
  // The narrow no-break space has no Windows-1252 byte, so it becomes a plain space before the
  // conversion.
  text.replace(QChar(0x202F), u' ');
  return Utf8ToCp1252(text.toStdString());
}

}  // namespace

Tregionalclock::Tregionalclock(QLocale locale) : locale_(std::move(locale)) {}

Tstamp Tregionalclock::Now() const { return StampOf(locale_, QDateTime::currentDateTime()); }

Tstamp StampOf(const QLocale& locale, const QDateTime& moment) {
  return {RecordBytes(locale.toString(moment.date(), QLocale::ShortFormat)),
          RecordBytes(locale.toString(moment.time(), TimeFormWithSeconds(locale)))};
}

}  // namespace vantiro
