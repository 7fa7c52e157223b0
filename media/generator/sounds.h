#pragma once
// The two sounds of the experiment, synthesised: certoa.wav, a short happy chime after a right
// answer, and quica.wav, a very short, soft bounce that plays at every bounce of a moving
// number (often several times a second, so it stays quiet and brief). Both mono 16-bit PCM at
// 44100 Hz, starting and ending in silence so that cutting one off does not click.
#include <string>
#include <vector>

namespace vantiro::media {

inline constexpr int kSoundRate = 44100;

std::vector<double> ChimeSamples();   // certoa.wav, about 0.85 s
std::vector<double> BounceSamples();  // quica.wav, 100 ms

// Writes certoa.wav and quica.wav into the folder midia.
void WriteSounds(const std::string& midia);

}  // namespace vantiro::media
