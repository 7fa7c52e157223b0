/*
 * Tries fixed install places in order.
 */
#include "sound/soundfont.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "failure.h"

namespace vantiro {

std::string SoundFontPath() {
  static constexpr std::array<const char*, 3> kPlaces = {
      "/usr/share/sounds/sf2/TimGM6mb.sf2",
      "/usr/share/soundfonts/TimGM6mb.sf2",
      "/usr/local/share/sounds/sf2/TimGM6mb.sf2",
  };
  for (const char* place : kPlaces) {
    std::error_code error;
    // With an error code, a place that cannot be examined counts as absent instead of throwing, so
    // the search goes on.
    if (std::filesystem::is_regular_file(place, error)) return place;
  }
  throw CannotOpenFile(kPlaces.front());
}

}  // namespace vantiro
