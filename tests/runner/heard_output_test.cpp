// What a participant hears, read from the sound library's disk driver: the sounds cut each
// other, the default beep stands in for a missing file, the music (on Linux, where it plays
// through that output) stops at once and always starts from its beginning. Marks taken when a
// sound starts place it in the output to within two mixing buffers.
#include <gtest/gtest.h>

#include <chrono>

#include "disk_output.h"
#include "media_files.h"
#include "sound/default_beep.h"
#include "sound/music.h"
#include "sound/sounds.h"
#include "temp_folder.h"

namespace vantiro {
namespace {

using namespace std::chrono_literals;
using testing::FramesOf;
using testing::kOutputLagFrames;
using testing::Peak;
using testing::ToneHz;

constexpr int kQuiet = 100;

class HeardOutputTest : public ::testing::Test {
 protected:
  testing::TempFolder folder_;
  testing::DiskOutput output_{folder_.Path("saida.raw")};
};

TEST_F(HeardOutputTest, ANewSoundCutsTheOneBeforeWithoutMixingWithIt) {
  const std::string first = folder_.Write("primeiro.wav", testing::ToneWav(441, 2000, 6000));
  const std::string second = folder_.Write("segundo.wav", testing::ToneWav(1470, 300, 6000));
  Tsounds sounds;
  sounds.Play(first);
  ASSERT_TRUE(output_.WaitForSound(5000, 1000ms));
  ASSERT_TRUE(output_.Listen(300));
  const long cut = output_.Mark();
  sounds.Play(second);
  ASSERT_TRUE(output_.WaitForFrames(cut + FramesOf(1000)));
  const auto heard = output_.Left();

  const long secondFrom = cut + kOutputLagFrames;
  const long secondTo = cut + FramesOf(300);
  EXPECT_NEAR(ToneHz(heard, cut - FramesOf(250), cut), 441, 15);
  EXPECT_NEAR(ToneHz(heard, secondFrom, secondTo), 1470, 30);
  // Both at once would add up to twice the peak.
  EXPECT_LE(Peak(heard, secondFrom, secondTo), 6100);
  // The first sound had more than a second to go; after the second one, silence.
  EXPECT_LT(Peak(heard, secondTo + kOutputLagFrames, cut + FramesOf(1000)), kQuiet);
}

TEST_F(HeardOutputTest, TheDefaultBeepIsCutByTheNextSoundLikeAnyOther) {
  const std::string next = folder_.Write("proximo.wav", testing::ToneWav(1470, 300, 6000));
  Tsounds sounds;
  sounds.Play(folder_.Path("falta.wav"));
  // The beep is louder than the next sound: once it is heard, the next one cuts in.
  ASSERT_TRUE(output_.WaitForSound(6100, 1000ms));
  const long cut = output_.Mark();
  sounds.Play(next);
  ASSERT_TRUE(output_.WaitForFrames(cut + FramesOf(400)));
  const auto heard = output_.Left();

  EXPECT_LE(Peak(heard, cut + kOutputLagFrames, cut + FramesOf(300)), 6100);
}

TEST_F(HeardOutputTest, AMissingFileSoundsTheDefaultBeep) {
  Tsounds sounds;
  const long start = output_.Mark();
  sounds.Play(folder_.Path("quica.wav"));
  ASSERT_TRUE(output_.WaitForFrames(start + FramesOf(500)));
  const auto heard = output_.Left();

  const auto [from, to] = testing::LoudStretch(heard, 1000);
  ASSERT_LT(from, to);
  EXPECT_GE(from, start);
  EXPECT_NEAR(to - from, FramesOf(kBeepMs), FramesOf(15));
  EXPECT_NEAR(ToneHz(heard, from, to), kBeepHz, 20);
}

// On Windows the music plays through the system's MIDI synthesiser, outside the sound library's
// output: what the music does is heard from that output on Linux only.
#ifndef _WIN32
TEST_F(HeardOutputTest, StoppingTheMusicSilencesItAtOnce) {
  Tmusic music;
  music.Open(folder_.Write("musica.mid", testing::MidiFile({{0, 3000, 69}}, 3000)));
  music.Start();
  ASSERT_TRUE(output_.WaitForSound(1000, 1000ms));
  ASSERT_TRUE(output_.Listen(300));
  const long stop = output_.Mark();
  music.Stop();
  ASSERT_TRUE(output_.WaitForFrames(stop + FramesOf(400)));
  const auto heard = output_.Left();

  EXPECT_GT(Peak(heard, stop - FramesOf(300), stop), 1000);
  EXPECT_LT(Peak(heard, stop + kOutputLagFrames, stop + FramesOf(400)), kQuiet);
}

// The first note, 440 Hz, has 250 ms to go when the music is held; the second one, 880 Hz, follows
// it. Held, the music is silent; let go, it goes on with the rest of the first note, not from its
// start.
TEST_F(HeardOutputTest, HoldingTheMusicSilencesItAndItGoesOnFromWhereItStood) {
  Tmusic music;
  music.Open(folder_.Write("musica.mid",
                           testing::MidiFile({{0, 400, 69}, {400, 600, 81}}, 1000)));
  music.Start();
  ASSERT_TRUE(output_.WaitForSound(1000, 1000ms));
  ASSERT_TRUE(output_.Listen(150));
  const long hold = output_.Mark();
  music.Pause();
  EXPECT_TRUE(music.IsPaused());
  EXPECT_FALSE(music.IsPlaying());
  ASSERT_TRUE(output_.Listen(500));
  const long resume = output_.Mark();
  music.Resume();
  EXPECT_TRUE(music.IsPlaying());
  ASSERT_TRUE(output_.Listen(700));
  const auto heard = output_.Left();

  EXPECT_LT(Peak(heard, hold + kOutputLagFrames, resume), kQuiet);
  EXPECT_NEAR(ToneHz(heard, resume + kOutputLagFrames, resume + FramesOf(150)), 440, 15);
  EXPECT_NEAR(ToneHz(heard, resume + kOutputLagFrames + FramesOf(300),
                     resume + kOutputLagFrames + FramesOf(450)),
              880, 30);
}

// The note sounds in the first 300 ms only; at 1100 ms the music has long been silent, so sound
// right after the second start means that it began again from its start.
TEST_F(HeardOutputTest, StartingAgainPlaysTheMusicFromItsBeginning) {
  enum class Then { kStartAgain, kStop, kStopAndPrepare };
  for (const Then then : {Then::kStartAgain, Then::kStop, Then::kStopAndPrepare}) {
    SCOPED_TRACE(then == Then::kStartAgain ? "started while playing"
                 : then == Then::kStop     ? "stopped, then started"
                                           : "stopped, made ready, then started");
    Tmusic music;
    music.Open(folder_.Write("musica.mid", testing::MidiFile({{0, 300, 69}}, 2500)));
    music.Start();
    ASSERT_TRUE(output_.Listen(1100));
    if (then != Then::kStartAgain) music.Stop();
    if (then == Then::kStopAndPrepare) music.Prepare();
    const long restart = output_.Mark();
    music.Start();
    ASSERT_TRUE(output_.WaitForFrames(restart + FramesOf(600)));
    const auto heard = output_.Left();

    EXPECT_GT(Peak(heard, 0, restart), 1000);  // the first start was heard
    EXPECT_LT(Peak(heard, restart - FramesOf(100), restart), kQuiet);
    EXPECT_GT(Peak(heard, restart + kOutputLagFrames, restart + FramesOf(500)), 1000);
  }
}

#endif  // _WIN32

}  // namespace
}  // namespace vantiro
