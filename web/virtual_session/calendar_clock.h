#pragma once
// The record's clock of a session on virtual time without Qt: a start moment plus the virtual
// time, written as day/month/year and hours:minutes:seconds (dd/MM/yyyy, HH:mm:ss), one form on
// every platform (tobrin and vantiro simulate write the system's regional form instead), and in
// ISO form for the timing file, as theirs.
#include <cstdint>

#include "clock/clock.h"
#include "headless/virtual_time.h"

namespace vantiro::web {

class Tcalendarclock final : public Tclock {
 public:
  // start: seconds from 1970-01-01 00:00:00, the moment of virtual time 0.
  Tcalendarclock(std::int64_t start, const cli::Tvirtualtime& time) : start_(start), time_(time) {}
  Tstamp Now() const override;

 private:
  std::int64_t start_;
  const cli::Tvirtualtime& time_;
};

// The stamp of the moment seconds from 1970-01-01 00:00:00 (at or after it).
Tstamp CalendarStamp(std::int64_t seconds);

}  // namespace vantiro::web
