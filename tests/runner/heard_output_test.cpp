// What a participant hears, read from the sound library's disk driver: the sounds cut each
// other, the default beep stands in for a missing file, the music (on Linux, where it plays
// through that output) stops at once and always starts from its beginning. What the test asks
// for takes effect between where the output stood just before the asking and two mixing buffers
// after where it stood just after; the output runs on meanwhile by as long as the test's thread
// took, so each place is bounded by those two marks, or found in the output itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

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
// Ample for the output to begin: the limit keeps a broken test from hanging.
constexpr auto kBegins = 10s;

// Where the output stood just before and just after a step of the test.
struct Tmarks {
  long before;
  long after;
};

// The first loud sample at or after from, or -1.
long FirstLoud(const std::vector<std::int16_t>& heard, long from, int threshold) {
  for (long i = std::max(from, 0L); i < static_cast<long>(heard.size()); ++i) {
    if (std::abs(static_cast<int>(heard[i])) > threshold) return i;
  }
  return -1;
}

// A note struck anew every 250 ms from fromMs to toMs: the piano's notes fade, these keep the
// music loud throughout, wherever a loaded machine makes a step of the test fall.
std::vector<testing::Tnote> Struck(int fromMs, int toMs, int key) {
  std::vector<testing::Tnote> notes;
  for (int at = fromMs; at < toMs; at += 250) notes.push_back({at, 250, key});
  return notes;
}

// One past the last loud sample before to, or -1.
long LastLoudBefore(const std::vector<std::int16_t>& heard, long to, int threshold) {
  for (long i = std::min(to, static_cast<long>(heard.size())) - 1; i >= 0; --i) {
    if (std::abs(static_cast<int>(heard[i])) > threshold) return i + 1;
  }
  return -1;
}

class HeardOutputTest : public ::testing::Test {
 protected:
  // Takes the marks around step.
  template <typename Step>
  Tmarks Around(Step step) {
    const long before = output_.Mark();
    step();
    return {before, output_.Mark()};
  }

  testing::TempFolder folder_;
  testing::DiskOutput output_{folder_.Path("saida.raw")};
};

TEST_F(HeardOutputTest, ANewSoundCutsTheOneBeforeWithoutMixingWithIt) {
  const std::string first = folder_.Write("primeiro.wav", testing::ToneWav(441, 20000, 6000));
  const std::string second = folder_.Write("segundo.wav", testing::ToneWav(1470, 300, 6000));
  Tsounds sounds;
  sounds.Play(first);
  ASSERT_TRUE(output_.WaitForSound(5000, kBegins));
  ASSERT_TRUE(output_.Listen(300));
  const Tmarks cut = Around([&] { sounds.Play(second); });
  ASSERT_TRUE(output_.WaitForFrames(cut.after + kOutputLagFrames + FramesOf(1000)));
  const auto heard = output_.Left();

  // The loud output ends with the second sound, 300 ms after it began.
  const long secondTo = LastLoudBefore(heard, static_cast<long>(heard.size()), 1000);
  const long secondFrom = secondTo - FramesOf(300);
  EXPECT_GE(secondFrom, cut.before);
  EXPECT_LE(secondFrom, cut.after + kOutputLagFrames);
  EXPECT_NEAR(ToneHz(heard, cut.before - FramesOf(250), cut.before), 441, 15);
  EXPECT_NEAR(ToneHz(heard, secondFrom, secondTo), 1470, 30);
  // Both at once would add up to twice the peak.
  EXPECT_LE(Peak(heard, secondFrom, secondTo), 6100);
  // The first sound had seconds to go; after the second one, silence.
  EXPECT_LT(Peak(heard, secondTo, secondFrom + FramesOf(1000)), kQuiet);
}

TEST_F(HeardOutputTest, TheDefaultBeepIsCutByTheNextSoundLikeAnyOther) {
  const std::string next = folder_.Write("proximo.wav", testing::ToneWav(1470, 300, 6000));
  Tsounds sounds;
  sounds.Play(folder_.Path("falta.wav"));
  // The beep is louder than the next sound: once it is heard, the next one cuts in.
  ASSERT_TRUE(output_.WaitForSound(6100, kBegins));
  const Tmarks cut = Around([&] { sounds.Play(next); });
  ASSERT_TRUE(output_.WaitForFrames(cut.after + kOutputLagFrames + FramesOf(400)));
  const auto heard = output_.Left();

  // The next sound, longer than the beep, ends the loud output 300 ms after it began.
  const long nextTo = LastLoudBefore(heard, static_cast<long>(heard.size()), 1000);
  const long nextFrom = nextTo - FramesOf(300);
  EXPECT_GE(nextFrom, cut.before);
  EXPECT_LE(nextFrom, cut.after + kOutputLagFrames);
  EXPECT_NEAR(ToneHz(heard, nextFrom, nextTo), 1470, 30);
  EXPECT_LE(Peak(heard, nextFrom, nextTo), 6100) << "the beep sounded on beside it";
}

TEST_F(HeardOutputTest, AMissingFileSoundsTheDefaultBeep) {
  Tsounds sounds;
  const Tmarks start = Around([&] { sounds.Play(folder_.Path("quica.wav")); });
  ASSERT_TRUE(output_.WaitForFrames(start.after + kOutputLagFrames + FramesOf(kBeepMs + 200)));
  const auto heard = output_.Left();

  const auto [from, to] = testing::LoudStretch(heard, 1000);
  ASSERT_LT(from, to);
  EXPECT_GE(from, start.before);
  EXPECT_LE(from, start.after + kOutputLagFrames);
  EXPECT_NEAR(to - from, FramesOf(kBeepMs), FramesOf(15));
  EXPECT_NEAR(ToneHz(heard, from, to), kBeepHz, 20);
}

// On Windows the music plays through the system's MIDI synthesiser, outside the sound library's
// output: what the music does is heard from that output on Linux only.
#ifndef _WIN32
TEST_F(HeardOutputTest, StoppingTheMusicSilencesItAtOnce) {
  Tmusic music;
  music.Open(folder_.Write("musica.mid", testing::MidiFile(Struck(0, 20000, 69), 20000)));
  music.Start();
  ASSERT_TRUE(output_.WaitForSound(1000, kBegins));
  ASSERT_TRUE(output_.Listen(300));
  const Tmarks stop = Around([&] { music.Stop(); });
  ASSERT_TRUE(output_.WaitForFrames(stop.after + kOutputLagFrames + FramesOf(400)));
  const auto heard = output_.Left();

  EXPECT_GT(Peak(heard, stop.before - FramesOf(300), stop.before), 1000);
  EXPECT_LT(Peak(heard, stop.after + kOutputLagFrames, stop.after + kOutputLagFrames + FramesOf(400)),
            kQuiet);
}

// A note of 440 Hz for 400 ms, then one of 880 Hz for 600 ms, then notes struck on for seconds;
// the music is held some 150 ms into it for half a second. Held, the music is silent; let go, it
// goes on from where it stood, not from its start nor as far on as the hold lasted: with the
// silence of the hold cut out, what was heard is the music as written, wherever in it the hold
// fell.
TEST_F(HeardOutputTest, HoldingTheMusicSilencesItAndItGoesOnFromWhereItStood) {
  Tmusic music;
  std::vector<testing::Tnote> notes{{0, 400, 69}, {400, 600, 81}};
  const std::vector<testing::Tnote> on = Struck(1000, 20000, 76);
  notes.insert(notes.end(), on.begin(), on.end());
  music.Open(folder_.Write("musica.mid", testing::MidiFile(notes, 20000)));
  music.Start();
  ASSERT_TRUE(output_.WaitForSound(1000, kBegins));
  ASSERT_TRUE(output_.Listen(150));
  const Tmarks hold = Around([&] { music.Pause(); });
  EXPECT_TRUE(music.IsPaused());
  EXPECT_FALSE(music.IsPlaying());
  ASSERT_TRUE(output_.Listen(500));
  const Tmarks resume = Around([&] { music.Resume(); });
  EXPECT_TRUE(music.IsPlaying());
  ASSERT_TRUE(output_.WaitForFrames(resume.after + kOutputLagFrames + FramesOf(1100)));
  const auto heard = output_.Left();

  EXPECT_LT(Peak(heard, hold.after + kOutputLagFrames, resume.before), kQuiet);
  const long start = FirstLoud(heard, 0, 1000);
  const long held = LastLoudBefore(heard, resume.before, kQuiet);
  const long goesOn = FirstLoud(heard, resume.before, kQuiet);
  ASSERT_GE(start, 0);
  ASSERT_GE(goesOn, 0) << "nothing was heard after the hold";
  EXPECT_GE(held, hold.before);
  EXPECT_LE(held, hold.after + kOutputLagFrames);
  EXPECT_LE(goesOn, resume.after + kOutputLagFrames);
  std::vector<std::int16_t> played(heard.begin() + start, heard.begin() + held);
  played.insert(played.end(), heard.begin() + goesOn, heard.end());
  // Past the first note's onset, and short of the second note's fading out.
  EXPECT_NEAR(ToneHz(played, FramesOf(120), FramesOf(330)), 440, 15);
  EXPECT_NEAR(ToneHz(played, FramesOf(430), FramesOf(700)), 880, 30);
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
    const Tmarks restart = Around([&] { music.Start(); });
    ASSERT_TRUE(output_.WaitForFrames(restart.after + kOutputLagFrames + FramesOf(600)));
    const auto heard = output_.Left();

    EXPECT_GT(Peak(heard, 0, restart.before), 1000);  // the first start was heard
    EXPECT_LT(Peak(heard, restart.before - FramesOf(100), restart.before), kQuiet);
    EXPECT_GT(Peak(heard, restart.before, restart.after + kOutputLagFrames + FramesOf(500)), 1000);
  }
}

#endif  // _WIN32

}  // namespace
}  // namespace vantiro
