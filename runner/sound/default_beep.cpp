/*
 * Computes a faded sine tone sample by sample and has MonoPcmWav wrap it as a WAV file.
 */
#include "sound/default_beep.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "sound/pcm_wav.h"

namespace vantiro {
namespace {

constexpr double kAmplitude = 0.4 * 32767;
constexpr int kFadeMs = 5;

}  // namespace

std::string DefaultBeepWav() {
  // Multiplying before dividing keeps the integers exact: 44100 * 150 / 1000 is 6615 frames.
  const int frames = kBeepSampleRate * kBeepMs / 1000;
  const int fadeFrames = kBeepSampleRate * kFadeMs / 1000;
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    // Distance to the nearer end: 0 at frames 0 and 6614, so both are silent.
    const int edge = std::min(i, frames - 1 - i);
    const double fade = edge < fadeFrames ? static_cast<double>(edge) / fadeFrames : 1.0;
    const double phase = 2 * std::numbers::pi * kBeepHz * i / kBeepSampleRate;
    samples[static_cast<std::size_t>(i)] =
        static_cast<std::int16_t>(std::lround(kAmplitude * fade * std::sin(phase)));
  }
  return MonoPcmWav(samples, kBeepSampleRate);
}

}  // namespace vantiro
