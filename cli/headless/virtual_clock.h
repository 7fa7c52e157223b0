#pragma once
// The record's clock in a headless session: the start moment plus the virtual time, written in
// the form of the system's regional settings, as tobrin writes it.
#include <QDateTime>

#include "clock/clock.h"
#include "headless/virtual_time.h"

namespace vantiro::cli {

class Tvirtualclock final : public Tclock {
 public:
  Tvirtualclock(QDateTime start, const Tvirtualtime& time) : start_(start), time_(time) {}
  Tstamp Now() const override;

 private:
  QDateTime start_;
  const Tvirtualtime& time_;
};

}  // namespace vantiro::cli
