#include "no_sound_device.h"

#include <cstdlib>

namespace vantiro::testing {

Tnosounddevice::Tnosounddevice(const std::string& driverName) {
  if (const char* previous = std::getenv("SDL_AUDIODRIVER")) previous_ = previous;
  ::setenv("SDL_AUDIODRIVER", driverName.c_str(), 1);
}

Tnosounddevice::~Tnosounddevice() {
  if (previous_) {
    ::setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
  } else {
    ::unsetenv("SDL_AUDIODRIVER");
  }
}

}  // namespace vantiro::testing
