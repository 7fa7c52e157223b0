#include "sound/synthesizer.h"

#include <windows.h>
#include <mmsystem.h>

#include "failure.h"
#include "sound/media_control_error.h"
#include "sound/music.h"

namespace vantiro {

// The sound library's MIDI player on Windows plays through the system's own MIDI synthesiser,
// which needs nothing of the program, but a MIDI output: without one there is no music to open
// (and the system's MIDI streams, asked for all the same, may bring the program down).
void PrepareSynthesizer() {
  if (::midiOutGetNumDevs() == 0) {
    throw Failure(MusicOpenFailureText(MediaControlErrorText(MCIERR_SEQ_NOMIDIPRESENT)));
  }
}

}  // namespace vantiro
