#pragma once
// A machine without a sound device, for as long as the object lives: the sound library is told
// to use an audio driver that does not exist. Takes effect at the next opening of the audio
// output, so no music or sounds may be alive when it is made.
#include <optional>
#include <string>

namespace vantiro::testing {

class Tnosounddevice {
 public:
  explicit Tnosounddevice(const std::string& driverName);
  ~Tnosounddevice();

 private:
  std::optional<std::string> previous_;
};

}  // namespace vantiro::testing
