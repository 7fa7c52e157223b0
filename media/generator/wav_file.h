#pragma once
// WAV files: mono 16-bit PCM in a RIFF container.
#include <string>
#include <vector>

namespace vantiro::media {

// The file bytes for samples in -1 .. 1 (values beyond are clipped) at the given rate.
std::string WavFileBytes(int sampleRate, const std::vector<double>& samples);

}  // namespace vantiro::media
