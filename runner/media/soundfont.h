#pragma once
// The General MIDI soundfont through which the music plays: the TimGM6mb soundfont where the
// system installed it.
#include <string>

namespace vantiro {

// The first soundfont file that exists among the places the system installs it; when none exists,
// the usual place, so that opening the music reports the missing soundfont.
std::string SoundFontPath();

}  // namespace vantiro
