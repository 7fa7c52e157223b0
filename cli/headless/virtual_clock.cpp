/*
 * Computes the stamp afresh from the shared virtual time at each call.
 */
#include "headless/virtual_clock.h"

#include <QLocale>

#include "regional_clock/regional_clock.h"

namespace vantiro::cli {

Tstamp Tvirtualclock::Now() const {
  return StampOf(QLocale::system(), start_.addMSecs(time_.now));
}

}  // namespace vantiro::cli
