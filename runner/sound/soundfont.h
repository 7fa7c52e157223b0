#pragma once
// The General MIDI soundfont through which the music plays: the TimGM6mb soundfont where the
// system installed it.
#include <string>

namespace vantiro {

// The first soundfont file that exists among the places the system installs it. Fails with
// "Cannot open file %s", naming the usual place, when there is none.
std::string SoundFontPath();

}  // namespace vantiro
