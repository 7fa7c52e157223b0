#include "machine_music.h"

namespace vantiro::testing {

// The soundfont is installed with the suite's packages (scripts/deps.sh).
std::optional<std::string> MachineMusicFailure() { return std::nullopt; }

}  // namespace vantiro::testing
