#pragma once
// The time form of the session record, built from a locale's short time form, which has no
// seconds: the hour as the locale writes it (with or without a leading zero, 12- or 24-hour),
// then minutes and seconds, both always two digits, each after the locale's time separator, and
// the AM/PM text, where the locale has one, before the hour or after the seconds as the locale
// puts it, joined by one space.
#include <QLocale>
#include <QString>

namespace vantiro {

// The form as a Qt time format, for QLocale::toString.
QString TimeFormWithSeconds(const QLocale& locale);

}  // namespace vantiro
