// The date and time of the session record in a locale's forms, as Windows-1252 bytes.
#include "regional_clock/regional_clock.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTime>

namespace vantiro {
namespace {

TEST(RegionalClock, ALocaleWritesTheShortDateAndTheTimeWithSeconds) {
  const struct {
    const char* locale;
    QTime time;
    std::string date;
    std::string clock;
  } cases[] = {
      {"pt_BR", {10, 5, 31}, "14/03/2011", "10:05:31"},
      {"pt_BR", {9, 0, 2}, "14/03/2011", "09:00:02"},
      {"en_US", {22, 5, 9}, "3/14/11", "10:05:09 PM"},
      {"en_US", {9, 5, 1}, "3/14/11", "9:05:01 AM"},     // the hour without a leading zero
      {"de_DE", {22, 5, 31}, "14.03.11", "22:05:31"},
      {"fi_FI", {8, 5, 31}, "14.3.2011", "8.05.31"},      // its own separator
      {"ko_KR", {22, 5, 31}, "11. 3. 14.", "?? 10:05:31"},  // AM/PM first; Hangul is no Windows-1252
      {"C", {22, 5, 31}, "14 Mar 2011", "22:05:31"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    const Tstamp stamp = StampOf(QLocale(c.locale), QDateTime(QDate(2011, 3, 14), c.time));
    EXPECT_EQ(stamp.date, c.date);
    EXPECT_EQ(stamp.time, c.clock);
    // The same moment in one form for every locale, as the timing file keeps it.
    EXPECT_EQ(stamp.iso, "2011-03-14T" + c.time.toString("HH:mm:ss").toStdString());
  }
}

TEST(RegionalClock, ClockTextsBecomeWindows1252Bytes) {
  EXPECT_EQ(ClockText(QStringLiteral("10:05:31\u202FPM")), "10:05:31 PM");
  EXPECT_EQ(ClockText(QStringLiteral("10:05:31\u00A0p. m.")), "10:05:31\xA0p. m.");
  EXPECT_EQ(ClockText(QStringLiteral("14 d\u00E9c. 2011")), "14 d\xE9" "c. 2011");
}

// Read between two moments of one second, the moment is that second's. Two moments that fall in
// different seconds (at a second's turn, or around a thread that the machine kept waiting) say
// too little: the reading is made again.
TEST(RegionalClock, NowIsTheCurrentMomentInTheLocalesForms) {
  const QLocale locale("pt_BR");
  const Tregionalclock clock(locale);
  for (int tries = 0; tries < 100; ++tries) {
    const QDateTime before = QDateTime::currentDateTime();
    const Tstamp now = clock.Now();
    const QDateTime after = QDateTime::currentDateTime();
    const Tstamp low = StampOf(locale, before);
    const Tstamp high = StampOf(locale, after);
    if (low.date != high.date || low.time != high.time) continue;
    EXPECT_EQ(now.date, low.date);
    EXPECT_EQ(now.time, low.time);
    EXPECT_EQ(now.iso, low.iso);
    return;
  }
  ADD_FAILURE() << "no two moments read in one second";
}

}  // namespace
}  // namespace vantiro
