#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "files/file_write.h"
#include "wav_file.h"

namespace vantiro::media {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

std::size_t SampleCount(double seconds) {
  return static_cast<std::size_t>(std::lround(seconds * kSoundRate));
}

// Scales the samples so that the loudest one reaches peak, then fades the last fadeSeconds to
// silence.
void Finish(std::vector<double>& samples, double peak, double fadeSeconds) {
  double loudest = 0;
  for (double s : samples) loudest = std::max(loudest, std::abs(s));
  if (loudest > 0) {
    for (double& s : samples) s *= peak / loudest;
  }
  const std::size_t fade = std::min(samples.size(), SampleCount(fadeSeconds));
  for (std::size_t k = 0; k < fade; ++k) {
    samples[samples.size() - 1 - k] *= static_cast<double>(k) / static_cast<double>(fade);
  }
}

}  // namespace

std::vector<double> ChimeSamples() {
  // A rising C major arpeggio of small bells.
  struct Bell {
    double start, frequency, decay;
  };
  static constexpr Bell kBells[] = {
      {0.00, 1046.50, 0.16}, {0.07, 1318.51, 0.16}, {0.14, 1567.98, 0.18}, {0.21, 2093.00, 0.26}};
  // Partials of a small bell: relative frequency, level, and how much faster they fade.
  struct Partial {
    double ratio, level, decayScale;
  };
  static constexpr Partial kPartials[] = {{1.0, 1.0, 1.0}, {2.0, 0.25, 0.6}, {2.76, 0.2, 0.4},
                                          {5.4, 0.08, 0.25}};
  constexpr double kAttack = 0.004;
  std::vector<double> samples(SampleCount(0.85), 0.0);
  for (const Bell& bell : kBells) {
    for (std::size_t n = SampleCount(bell.start); n < samples.size(); ++n) {
      const double t = static_cast<double>(n) / kSoundRate - bell.start;
      const double attack = std::min(1.0, t / kAttack);
      for (const Partial& p : kPartials) {
        samples[n] += attack * p.level * std::exp(-t / (bell.decay * p.decayScale)) *
                      std::sin(kTwoPi * bell.frequency * p.ratio * t);
      }
    }
  }
  Finish(samples, 0.7, 0.06);
  return samples;
}

std::vector<double> BounceSamples() {
  // A soft "boop": a sine gliding down from 520 Hz to 240 Hz, fading fast.
  constexpr double kLength = 0.1;
  constexpr double kHigh = 520;
  constexpr double kLow = 240;
  constexpr double kAttack = 0.003;
  constexpr double kDecay = 0.03;
  std::vector<double> samples(SampleCount(kLength));
  double phase = 0;
  for (std::size_t n = 0; n < samples.size(); ++n) {
    const double t = static_cast<double>(n) / kSoundRate;
    const double frequency = kHigh * std::pow(kLow / kHigh, t / kLength);
    samples[n] = std::min(1.0, t / kAttack) * std::exp(-t / kDecay) * std::sin(phase);
    phase += kTwoPi * frequency / kSoundRate;
  }
  Finish(samples, 0.4, 0.015);
  return samples;
}

void WriteSounds(const std::string& midia) {
  WriteFileReplacing(midia + "/certoa.wav", WavFileBytes(kSoundRate, ChimeSamples()));
  WriteFileReplacing(midia + "/quica.wav", WavFileBytes(kSoundRate, BounceSamples()));
}

}  // namespace vantiro::media
