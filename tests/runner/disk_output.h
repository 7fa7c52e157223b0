#pragma once
// What the sound library's disk driver writes in place of a sound card: 16-bit stereo frames at
// 44.1 kHz, in real time, one mixing buffer after the other. A test points the driver at a file
// of its own, marks where the output stands when it starts a sound, and reads the left channel
// back. On Windows the driver holds its file for itself while it writes (no other opening may
// read it), so the test gives the driver a pipe of its own to write to, and keeps what comes
// through it.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vantiro::testing {

inline constexpr long kFramesPerSecond = 44100;
// What the mixer may have mixed but not yet written when a mark is taken: two buffers.
inline constexpr long kOutputLagFrames = 2048;

constexpr long FramesOf(long ms) { return ms * kFramesPerSecond / 1000; }

class DiskOutput {
 public:
  // Points the driver at path (on Windows at a pipe of the output's own; path is then unused);
  // takes effect at the next opening of the audio output, which writes the output anew.
  explicit DiskOutput(std::string path);
  DiskOutput(const DiskOutput&) = delete;
  DiskOutput& operator=(const DiskOutput&) = delete;
  ~DiskOutput();

  // The frames written so far.
  long Mark() const;
  // The left channel of everything written so far.
  std::vector<std::int16_t> Left() const;
  // Waits until something louder than threshold has been written; false when nothing was
  // within the limit.
  bool WaitForSound(int threshold, std::chrono::milliseconds limit) const;
  // Waits until frames have been written in all (the output runs in real time, so ten seconds
  // are ample for any stretch a test listens to); false when they were not.
  bool WaitForFrames(long frames) const;
  // Waits until the output has run on by ms from where it stands.
  bool Listen(long ms) const { return WaitForFrames(Mark() + FramesOf(ms)); }

 private:
  // The bytes written since the audio output was last opened, and their count.
  std::string Bytes() const;
  std::size_t ByteCount() const;

  struct Written;  // where the written bytes are found: the file, or the pipe's reader
  std::unique_ptr<Written> written_;
};

// The largest magnitude among the samples [from, to), clipped to the samples there are.
int Peak(const std::vector<std::int16_t>& samples, long from, long to);
// The frequency of a tone in [from, to), counted by its sign changes.
double ToneHz(const std::vector<std::int16_t>& samples, long from, long to);
// The first and one past the last sample louder than threshold; {0, 0} when none is.
std::pair<long, long> LoudStretch(const std::vector<std::int16_t>& samples, int threshold);

}  // namespace vantiro::testing
