#pragma once
// The date and time as the record writes them, in the form of the system's regional settings,
// and the same moment in one form for every computer, as the timing file keeps it.
// The program reads the system's settings; tests and simulations give a clock of their own.
#include <string>

namespace vantiro {

struct Tstamp {
  std::string date;  // short date form, Windows-1252 bytes
  std::string time;  // hours, minutes and seconds, Windows-1252 bytes
  // The same local date and time as AAAA-MM-DDTHH:MM:SS (IsoMoment); empty where a clock does
  // not tell it.
  std::string iso;
};

class Tclock {
 public:
  virtual ~Tclock() = default;
  virtual Tstamp Now() const = 0;
};

// "2026-01-05T10:00:00": the year in four digits (zeros in front), the rest in two, 24-hour.
std::string IsoMoment(int year, int month, int day, int hour, int minute, int second);

}  // namespace vantiro
