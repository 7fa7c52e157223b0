#pragma once
// The default sound, played in place of a sound file that is missing or cannot be played: a
// short beep made in memory, so that it exists on every machine.
#include <string>

namespace vantiro {

inline constexpr int kBeepHz = 880;
inline constexpr int kBeepMs = 150;
inline constexpr int kBeepSampleRate = 44100;

// The beep as the bytes of a WAV file: 16-bit mono PCM, a sine tone of kBeepHz lasting kBeepMs,
// faded in and out over a few milliseconds so that it starts and ends without a click.
std::string DefaultBeepWav();

}  // namespace vantiro
