// The music as the experiment screen uses it: opened once, started and stopped at each task.
#include "sound/music.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "event_wait.h"
#include "failure.h"
#include "machine_music.h"
#include "media_files.h"
#include "no_sound_device.h"
#include "temp_folder.h"

namespace vantiro {
namespace {

using namespace std::chrono_literals;
using testing::MidiFile;
using testing::RunEventsFor;
using testing::RunEventsUntil;

std::string FailureText(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "(no failure)";
}

class MusicTest : public ::testing::Test {
 protected:
  testing::TempFolder folder_;
  // Half a second of one note, then silence to the end at 800 ms.
  std::string tune_ = folder_.Write("musica.mid", MidiFile({{0, 500, 69}}, 800));

  // Opens the tune and says whether it opened. On a machine that cannot open the music (Windows
  // without a MIDI output) checks instead that opening fails with the machine's reason, leaving
  // the music closed, which the music's starts then say.
  bool OpenTune(Tmusic& music) {
    if (const std::optional<std::string> failure = testing::MachineMusicFailure()) {
      EXPECT_EQ(FailureText([&] { music.Open(tune_); }), *failure);
      EXPECT_FALSE(music.IsOpen());
      EXPECT_EQ(FailureText([&] { music.Start(); }), "No MCI device open");
      EXPECT_FALSE(music.IsPlaying());
      return false;
    }
    music.Open(tune_);
    return true;
  }
};

TEST_F(MusicTest, OpeningFailsWithTheReasonAndLeavesTheMusicClosed) {
  std::filesystem::create_directory(folder_.Path("pasta.mid"));
  const struct {
    std::string path;
    std::string text;
  } cases[] = {
      {folder_.Path("falta.mid"), "Cannot open file " + folder_.Path("falta.mid")},
      {folder_.Path("pasta.mid"), "Cannot open file " + folder_.Path("pasta.mid")},
      {folder_.Write("texto.mid", "isto nao e musica"), "Not a MIDI file"},
      {folder_.Write("som.mid", testing::ToneWav(440, 100, 1000)), "Not a MIDI file"},
      {folder_.Write("vazio.mid", ""), "Not a MIDI file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Tmusic music;
    EXPECT_EQ(FailureText([&] { music.Open(c.path); }), c.text);
    EXPECT_FALSE(music.IsOpen());
  }
}

TEST_F(MusicTest, AFailureWithoutTheLibrarysWordsSaysUnknownErrorCode) {
  EXPECT_EQ(MusicOpenFailureText(""), "Unknown error code");
  EXPECT_EQ(MusicOpenFailureText("Couldn't open audio device"), "Couldn't open audio device");
}

TEST_F(MusicTest, ClosedMusicFailsToStartAndToStop) {
  Tmusic neverOpened;
  Tmusic failedToOpen;
  EXPECT_THROW(failedToOpen.Open(folder_.Path("falta.mid")), Failure);
  for (Tmusic* music : {&neverOpened, &failedToOpen}) {
    EXPECT_EQ(FailureText([&] { music->Start(); }), "No MCI device open");
    EXPECT_EQ(FailureText([&] { music->Stop(); }), "No MCI device open");
    EXPECT_FALSE(music->IsPlaying());
  }
}

TEST_F(MusicTest, WithoutASoundDeviceOpeningReportsTheLibrarysText) {
  testing::Tnosounddevice noDevice("nenhum");
  Tmusic music;
  const std::string text = FailureText([&] { music.Open(tune_); });
  EXPECT_EQ(text, "Audio target 'nenhum' not available");
  EXPECT_FALSE(music.IsOpen());
  EXPECT_EQ(FailureText([&] { music.Start(); }), "No MCI device open");
}

TEST_F(MusicTest, StartPlaysAndStopSilences) {
  Tmusic music;
  if (!OpenTune(music)) return;
  ASSERT_TRUE(music.IsOpen());
  EXPECT_FALSE(music.IsPlaying());
  music.Start();
  EXPECT_TRUE(music.IsPlaying());
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
  music.Stop();  // stopping a stopped music does no harm
  EXPECT_FALSE(music.IsPlaying());
  music.Start();
  EXPECT_TRUE(music.IsPlaying());
  music.Start();  // starting a playing music starts it over
  EXPECT_TRUE(music.IsPlaying());
  music.Prepare();  // not stopped since its start: the music plays on
  EXPECT_TRUE(music.IsPlaying());
  music.Stop();
  music.Prepare();  // the next start's player made ready
  EXPECT_FALSE(music.IsPlaying());
  music.Start();
  EXPECT_TRUE(music.IsPlaying());

  music.Pause();
  EXPECT_TRUE(music.IsPaused());
  EXPECT_FALSE(music.IsPlaying());
  music.Resume();
  EXPECT_FALSE(music.IsPaused());
  EXPECT_TRUE(music.IsPlaying());
  for (auto end : {&Tmusic::Start, &Tmusic::Stop}) {
    music.Pause();
    (music.*end)();  // a start or a stop ends the hold
    EXPECT_FALSE(music.IsPaused());
    EXPECT_EQ(music.IsPlaying(), end == &Tmusic::Start);
  }

  Tmusic closed;
  closed.Prepare();  // a music that is not open: nothing, and no failure
  closed.Pause();
  EXPECT_FALSE(closed.IsPaused());
  EXPECT_FALSE(closed.IsOpen());
}

TEST_F(MusicTest, MusicPlaysOnceAndFallsSilentAtItsEnd) {
  Tmusic music;
  if (!OpenTune(music)) return;
  music.Start();
  ASSERT_TRUE(RunEventsUntil([&] { return !music.IsPlaying(); }));
  RunEventsFor(300ms);
  EXPECT_FALSE(music.IsPlaying());  // no repetition
  music.Stop();                     // after its end, stopping does no harm
  music.Start();                    // and it can be started again
  EXPECT_TRUE(music.IsPlaying());
}

TEST_F(MusicTest, ReopeningReplacesTheMusic) {
  Tmusic music;
  if (!OpenTune(music)) return;
  music.Start();
  EXPECT_THROW(music.Open(folder_.Path("falta.mid")), Failure);
  EXPECT_FALSE(music.IsOpen());
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_TRUE(OpenTune(music));
  EXPECT_TRUE(music.IsOpen());
}

}  // namespace
}  // namespace vantiro
