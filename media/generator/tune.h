#pragma once
// musica.mid: the cheerful General MIDI tune that plays once at every number task. Sixteen bars
// in C major at 132 beats per minute (about 29 s): a marimba melody over piano off-beat chords,
// a walking bass and a light drum kit.
#include <string>

namespace vantiro::media {

// The tune as Standard MIDI File bytes.
std::string TuneMidiFile();

// Writes musica.mid into the folder midia.
void WriteTune(const std::string& midia);

}  // namespace vantiro::media
