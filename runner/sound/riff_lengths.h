#pragma once
// The lengths a RIFF file (a WAV sound) declares, held to the bytes it really has: a damaged or
// cut header can declare gigabytes of sound in a file of a few bytes, and the sound library would
// reserve them at every play. A file cut short keeps what it has, as the library would play it.
#include <string>

namespace vantiro {

// Lowers the RIFF length and the length of the chunk that runs past the end of bytes to what
// bytes hold; a file starting at the form type "WAVE" (no RIFF header) has its chunk held the
// same way. Bytes that are no RIFF file, and whole files, are left as they are.
void HoldRiffLengths(std::string& bytes);

}  // namespace vantiro
