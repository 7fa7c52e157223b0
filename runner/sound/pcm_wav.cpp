#include "sound/pcm_wav.h"

namespace vantiro {
namespace {

void PutLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string MonoPcmWav(const std::vector<std::int16_t>& samples, int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  const auto rate = static_cast<std::uint32_t>(sampleRate);
  std::string wav = "RIFF";
  PutLe(wav, 36 + dataBytes, 4);
  wav += "WAVEfmt ";
  PutLe(wav, 16, 4);        // size of the format chunk
  PutLe(wav, 1, 2);         // PCM
  PutLe(wav, 1, 2);         // mono
  PutLe(wav, rate, 4);
  PutLe(wav, rate * 2, 4);  // bytes a second
  PutLe(wav, 2, 2);         // bytes a frame
  PutLe(wav, 16, 2);        // bits a sample
  wav += "data";
  PutLe(wav, dataBytes, 4);
  for (const std::int16_t sample : samples) PutLe(wav, static_cast<std::uint16_t>(sample), 2);
  return wav;
}

}  // namespace vantiro
