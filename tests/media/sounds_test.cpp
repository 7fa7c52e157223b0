// The two WAV sounds are valid PCM, as short as their use asks, audible and not clipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "staged_folder.h"
#include "wav_reader.h"

namespace vantiro::media_tests {
namespace {

struct SoundCase {
  const char* relpath;
  double minSeconds;
  double maxSeconds;
};

// certoa.wav closes a right answer within the 3 s feedback page; quica.wav sounds at every
// bounce, often several times a second, and each new bounce cuts the one before.
const SoundCase kSounds[] = {
    {"midia/certoa.wav", 0.3, 1.0},
    {"midia/quica.wav", 0.05, 0.15},
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.relpath; }

class Sound : public testing::TestWithParam<SoundCase> {
 protected:
  WavSound Read() const { return ReadWavFile(ReadStaged(GetParam().relpath)); }
};

TEST_P(Sound, IsSixteenBitPcmAtAStandardRate) {
  const WavSound sound = Read();
  EXPECT_EQ(sound.formatTag, 1);
  EXPECT_EQ(sound.bitsPerSample, 16);
  EXPECT_TRUE(sound.channels == 1 || sound.channels == 2) << sound.channels;
  EXPECT_TRUE(sound.sampleRate == 22050 || sound.sampleRate == 44100) << sound.sampleRate;
  EXPECT_EQ(sound.blockAlign, sound.channels * 2);
  EXPECT_EQ(sound.byteRate, sound.sampleRate * sound.blockAlign);
  EXPECT_EQ(sound.dataBytes % static_cast<std::uint32_t>(sound.blockAlign), 0u);
}

TEST_P(Sound, LastsAsLongAsItsUseAllows) {
  const double seconds = Read().Seconds();
  EXPECT_GE(seconds, GetParam().minSeconds);
  EXPECT_LE(seconds, GetParam().maxSeconds);
}

TEST_P(Sound, IsAudibleWithoutClipping) {
  const double peak = Read().Peak();
  EXPECT_GT(peak, 0.1);
  EXPECT_LT(peak, 0.99);
}

TEST_P(Sound, StartsAndEndsInSilenceSoThatCuttingItDoesNotClick) {
  const WavSound sound = Read();
  ASSERT_FALSE(sound.samples.empty());
  EXPECT_LT(std::abs(sound.samples.front()), 328);  // 1 % of full scale
  EXPECT_LT(std::abs(sound.samples.back()), 328);
}

INSTANTIATE_TEST_SUITE_P(Midia, Sound, testing::ValuesIn(kSounds),
                         [](const testing::TestParamInfo<SoundCase>& info) {
                           return CaseName(info.param.relpath);
                         });

TEST(Sounds, BounceIsSofterThanTheChime) {
  EXPECT_LT(ReadWavFile(ReadStaged("midia/quica.wav")).Peak(),
            ReadWavFile(ReadStaged("midia/certoa.wav")).Peak());
}

}  // namespace
}  // namespace vantiro::media_tests
