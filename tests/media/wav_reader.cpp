/*
 * Parses a WAV file held in memory and derives its length and peak level. ReadWavFile checks the
 * RIFF header, then walks the chunks, filling a WavSound from the format and data chunks and
 * skipping others. Its numbers are read through LittleEndian, which throws rather than read past
 * the end.
 */
#include "wav_reader.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace vantiro::media_tests {

namespace {
std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int count) {
  if (at + static_cast<std::size_t>(count) > bytes.size()) {
    throw std::runtime_error("WAV file ends early");
  }
  std::uint32_t value = 0;
  // Starts at the last byte, the most significant: 34 12 gives 0x1234.
  for (int k = count - 1; k >= 0; --k) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
  }
  return value;
}
}  // namespace

double WavSound::Seconds() const {
  // Bytes over blockAlign give sample frames: 176400 bytes at 4 per frame and 44100 Hz last 1
  // second.
  return static_cast<double>(dataBytes) / blockAlign / sampleRate;
}

double WavSound::Peak() const {
  int peak = 0;
  // Widening to int lets -32768 become 32768, a peak of exactly 1.0.
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak / 32768.0;
}

WavSound ReadWavFile(const std::string& bytes) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    throw std::runtime_error("not a RIFF WAVE file");
  }
  // The size field leaves out the first 8 bytes, so a 44-byte file must state 36.
  if (LittleEndian(bytes, 4, 4) + 8 != bytes.size()) {
    throw std::runtime_error("RIFF size does not match the file's size");
  }
  WavSound sound;
  bool haveFormat = false;
  bool haveData = false;
  std::size_t at = 12;
  while (at < bytes.size()) {
    const std::string id = bytes.substr(at, 4);
    const std::uint32_t size = LittleEndian(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    if (body + size > bytes.size()) throw std::runtime_error("WAV chunk " + id + " cut short");
    if (id == "fmt ") {
      if (size < 16) throw std::runtime_error("WAV format chunk too short");
      sound.formatTag = static_cast<int>(LittleEndian(bytes, body, 2));
      sound.channels = static_cast<int>(LittleEndian(bytes, body + 2, 2));
      sound.sampleRate = static_cast<int>(LittleEndian(bytes, body + 4, 4));
      sound.byteRate = static_cast<int>(LittleEndian(bytes, body + 8, 4));
      sound.blockAlign = static_cast<int>(LittleEndian(bytes, body + 12, 2));
      sound.bitsPerSample = static_cast<int>(LittleEndian(bytes, body + 14, 2));
      haveFormat = true;
    } else if (id == "data") {
      // The format must come first because bitsPerSample decides whether samples are decoded.
      if (!haveFormat) throw std::runtime_error("WAV data before its format");
      sound.dataBytes = size;
      if (sound.bitsPerSample == 16) {
        // An odd last byte forms no sample and is dropped.
        for (std::size_t k = 0; k + 1 < size; k += 2) {
          sound.samples.push_back(static_cast<std::int16_t>(LittleEndian(bytes, body + k, 2)));
        }
      }
      haveData = true;
    }
    // A 5-byte body at 20 puts the next chunk at 26.
    at = body + size + (size % 2);  // chunks are padded to an even size
  }
  if (!haveFormat || !haveData) throw std::runtime_error("WAV format or data chunk missing");
  return sound;
}

}  // namespace vantiro::media_tests
