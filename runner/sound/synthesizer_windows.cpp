#include "sound/synthesizer.h"

namespace vantiro {

// The sound library's MIDI player on Windows plays through the system's own MIDI synthesiser,
// which needs nothing of the program.
void PrepareSynthesizer() {}

}  // namespace vantiro
