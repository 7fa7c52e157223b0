/*
 * Makes SDL's audio driver variable hold the given name while the object lives; the destructor
 * puts back the earlier value, or unsets it if there was none.
 */
#include "no_sound_device.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdlib>

namespace vantiro::testing {

Tnosounddevice::Tnosounddevice(const std::string& driverName) {
  if (const char* previous = std::getenv("SDL_AUDIODRIVER")) previous_ = previous;
  qputenv("SDL_AUDIODRIVER", QByteArray::fromStdString(driverName));
}

Tnosounddevice::~Tnosounddevice() {
  if (previous_) {
    qputenv("SDL_AUDIODRIVER", QByteArray::fromStdString(*previous_));
  } else {
    qunsetenv("SDL_AUDIODRIVER");
  }
}

}  // namespace vantiro::testing
