#pragma once
// The date and time as the record writes them, in the form of the system's regional settings.
// The program reads the system's settings; tests and simulations give a clock of their own.
#include <string>

namespace vantiro {

struct Tstamp {
  std::string date;  // short date form, Windows-1252 bytes
  std::string time;  // hours, minutes and seconds, Windows-1252 bytes
};

class Tclock {
 public:
  virtual ~Tclock() = default;
  virtual Tstamp Now() const = 0;
};

}  // namespace vantiro
