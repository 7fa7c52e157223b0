#include "sound/synthesizer.h"

#include <SDL_mixer.h>

#include "sound/soundfont.h"

namespace vantiro {

void PrepareSynthesizer() {
  // Without a soundfont of its own the library would fall back on other synthesisers and report
  // their missing configuration instead.
  Mix_SetSoundFonts(SoundFontPath().c_str());
}

}  // namespace vantiro
