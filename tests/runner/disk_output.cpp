/*
 * Turns the driver's raw bytes into frame counts and left-channel samples, and measures loudness,
 * pitch and extent on them. The waits poll the growing output, while the free functions work on a
 * copy already taken, with positions counted in frames.
 */
#include "disk_output.h"

#include <algorithm>
#include <thread>

#include "wait_until.h"

namespace vantiro::testing {

// A frame is 4 bytes, two per channel; one only partly written is not counted: 10 bytes give 2.
long DiskOutput::Mark() const { return static_cast<long>(ByteCount() / 4); }

std::vector<std::int16_t> DiskOutput::Left() const {
  const std::string bytes = Bytes();
  std::vector<std::int16_t> left;
  for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    const auto low = static_cast<unsigned char>(bytes[i]);
    const auto high = static_cast<unsigned char>(bytes[i + 1]);
    // Low byte first: 0x18 then 0xFC makes 0xFC18, which is -1000.
    left.push_back(static_cast<std::int16_t>(low | (high << 8)));
  }
  return left;
}

bool DiskOutput::WaitForSound(int threshold, std::chrono::milliseconds limit) const {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (Peak(Left(), 0, Mark()) <= threshold) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

bool DiskOutput::WaitForFrames(long frames) const {
  return WaitUntil([&] { return Mark() >= frames; }, std::chrono::seconds(10),
                   std::chrono::milliseconds(2));
}

// Widened to int before abs, since the magnitude of -32768 does not fit 16 bits. An empty range
// gives 0.
int Peak(const std::vector<std::int16_t>& samples, long from, long to) {
  from = std::clamp<long>(from, 0, static_cast<long>(samples.size()));
  to = std::clamp<long>(to, from, static_cast<long>(samples.size()));
  int peak = 0;
  for (long i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  return peak;
}

double ToneHz(const std::vector<std::int16_t>& samples, long from, long to) {
  from = std::clamp<long>(from, 0, static_cast<long>(samples.size()));
  to = std::clamp<long>(to, from, static_cast<long>(samples.size()));
  if (to - from < 2) return 0;
  long changes = 0;
  for (long i = from + 1; i < to; ++i) {
    if ((samples[i - 1] < 0) != (samples[i] < 0)) ++changes;
  }
  // A full wave changes sign twice: 882 changes in 44100 samples are 441 Hz.
  return static_cast<double>(changes) / 2 * kFramesPerSecond / static_cast<double>(to - from);
}

std::pair<long, long> LoudStretch(const std::vector<std::int16_t>& samples, int threshold) {
  auto loud = [threshold](std::int16_t s) { return std::abs(static_cast<int>(s)) > threshold; };
  const auto first = std::find_if(samples.begin(), samples.end(), loud);
  if (first == samples.end()) return {0, 0};
  const auto last = std::find_if(samples.rbegin(), samples.rend(), loud);
  // The reverse search makes the end exclusive: with samples 2 to 4 of 6 loud, it gives {2, 5}.
  return {static_cast<long>(first - samples.begin()), static_cast<long>(samples.rend() - last)};
}

}  // namespace vantiro::testing
