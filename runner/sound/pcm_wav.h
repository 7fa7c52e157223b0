#pragma once
// WAV files made in memory: the bytes of a file of 16-bit mono PCM samples.
#include <cstdint>
#include <string>
#include <vector>

namespace vantiro {

std::string MonoPcmWav(const std::vector<std::int16_t>& samples, int sampleRate);

}  // namespace vantiro
