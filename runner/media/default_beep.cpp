/*
 * Builds the default beep in memory as a complete WAV: a 44-byte header, then one sine tone as
 * 16-bit mono samples, with every number written little-endian through PutLe.
 */
#include "media/default_beep.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace vantiro {
namespace {

constexpr double kAmplitude = 0.4 * 32767;
constexpr int kFadeMs = 5;

void PutLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string DefaultBeepWav() {
  const int frames = kBeepSampleRate * kBeepMs / 1000;
  const int fadeFrames = kBeepSampleRate * kFadeMs / 1000;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames) * 2;

  std::string wav = "RIFF";
  // This size leaves out the 8 bytes up to its own end: 44 header bytes less 8 gives 36.
  PutLe(wav, 36 + dataBytes, 4);
  wav += "WAVEfmt ";
  PutLe(wav, 16, 4);                    // format chunk size
  PutLe(wav, 1, 2);                     // PCM
  PutLe(wav, 1, 2);                     // mono
  PutLe(wav, kBeepSampleRate, 4);
  PutLe(wav, kBeepSampleRate * 2, 4);   // bytes per second
  PutLe(wav, 2, 2);                     // bytes per frame
  PutLe(wav, 16, 2);                    // bits per sample
  wav += "data";
  PutLe(wav, dataBytes, 4);
  for (int i = 0; i < frames; ++i) {
    // Distance to the nearer end of the tone: 0 at the first and last samples, which are therefore
    // silent, so the beep starts and stops without a click.
    const int edge = std::min(i, frames - 1 - i);
    const double fade = edge < fadeFrames ? static_cast<double>(edge) / fadeFrames : 1.0;
    const double phase = 2 * std::numbers::pi * kBeepHz * i / kBeepSampleRate;
    const auto sample = static_cast<std::int16_t>(std::lround(kAmplitude * fade * std::sin(phase)));
    PutLe(wav, static_cast<std::uint16_t>(sample), 2);
  }
  return wav;
}

}  // namespace vantiro
