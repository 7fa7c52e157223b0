#pragma once
// Reads a WAV file: the RIFF chunks, the format chunk and the 16-bit PCM samples. Fails with
// std::runtime_error when the file is not a well-formed RIFF WAVE file.
#include <cstdint>
#include <string>
#include <vector>

namespace vantiro::media_tests {

struct WavSound {
  int formatTag = 0;  // 1 for PCM
  int channels = 0;
  int sampleRate = 0;
  int byteRate = 0;
  int blockAlign = 0;
  int bitsPerSample = 0;
  std::uint32_t dataBytes = 0;
  std::vector<std::int16_t> samples;  // interleaved, read when bitsPerSample is 16

  double Seconds() const;
  // The largest absolute sample as a fraction of full scale.
  double Peak() const;
};

WavSound ReadWavFile(const std::string& bytes);

}  // namespace vantiro::media_tests
