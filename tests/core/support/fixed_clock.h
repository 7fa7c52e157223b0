#pragma once
// A clock that shows the date and time it was set to.
#include "clock/clock.h"

namespace vantiro::testing {

class FixedClock final : public Tclock {
 public:
  Tstamp stamp{"14/03/2011", "10:05:31", "2011-03-14T10:05:31"};
  Tstamp Now() const override { return stamp; }
};

}  // namespace vantiro::testing
