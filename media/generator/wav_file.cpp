/*
 * Builds a whole WAV file in memory: a 44-byte header, then the samples as 16-bit integers. The
 * data size is worked out first, because two header fields depend on it. Numbers are written byte
 * by byte, so the result does not depend on the byte order of the machine.
 */
#include "wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vantiro::media {

namespace {
// The lowest byte goes first: 0x0102 in two bytes is appended as 02, 01.
void AppendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int k = 0; k < bytes; ++k) out.push_back(static_cast<char>((value >> (8 * k)) & 0xFF));
}
}  // namespace

std::string WavFileBytes(int sampleRate, const std::vector<double>& samples) {
  constexpr int kChannels = 1;
  constexpr int kBitsPerSample = 16;
  constexpr int kBlockAlign = kChannels * kBitsPerSample / 8;
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * kBlockAlign);

  std::string file = "RIFF";
  // Counts what follows this field: 36 more header bytes and the data, so two samples give 40.
  AppendLittleEndian(file, 36 + dataSize, 4);
  file += "WAVEfmt ";
  AppendLittleEndian(file, 16, 4);  // size of the format chunk
  AppendLittleEndian(file, 1, 2);   // PCM
  AppendLittleEndian(file, kChannels, 2);
  AppendLittleEndian(file, static_cast<std::uint32_t>(sampleRate), 4);
  AppendLittleEndian(file, static_cast<std::uint32_t>(sampleRate * kBlockAlign), 4);
  AppendLittleEndian(file, kBlockAlign, 2);
  AppendLittleEndian(file, kBitsPerSample, 2);
  file += "data";
  AppendLittleEndian(file, dataSize, 4);
  for (double sample : samples) {
    // Clipped before scaling, so that the rounded value fits 16 bits: 1.0 gives 32767 and -1.0
    // gives -32767.
    const auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0, 1.0) * 32767));
    AppendLittleEndian(file, static_cast<std::uint16_t>(value), 2);
  }
  return file;
}

}  // namespace vantiro::media
