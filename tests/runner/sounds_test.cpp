// The short sounds: one at a time, the default beep for a file that cannot be played, never a
// failure, and independent of the music.
#include "sound/sounds.h"

#include <gtest/gtest.h>

#include "event_wait.h"
#include "failure.h"
#include "machine_music.h"
#include "media_files.h"
#include "no_sound_device.h"
#include "sound/music.h"
#include "temp_folder.h"

namespace vantiro {
namespace {

using namespace std::string_literals;
using Tsounding = Tsounds::Tsounding;
using testing::RunEventsUntil;
using testing::ToneWav;

class SoundsTest : public ::testing::Test {
 protected:
  testing::TempFolder folder_;
  // Twice as long as RunEventsUntil's limit: the output runs no faster than real time, so this
  // sound still sounds when a wait for its end gives up, and at any step of a test, however long
  // a loaded machine keeps the test's thread waiting between two steps.
  std::string long_ = folder_.Write("longo.wav", ToneWav(440, 20000, 8000));
  std::string short_ = folder_.Write("curto.wav", ToneWav(1320, 100, 8000));
};

TEST_F(SoundsTest, AFilePlaysUntilItsEnd) {
  Tsounds sounds;
  EXPECT_EQ(sounds.Sounding(), Tsounding::nothing);
  sounds.Play(short_);
  EXPECT_EQ(sounds.Sounding(), Tsounding::file);
  EXPECT_TRUE(RunEventsUntil([&] { return sounds.Sounding() == Tsounding::nothing; }));
}

TEST_F(SoundsTest, ANewSoundCutsTheOneBefore) {
  Tsounds sounds;
  sounds.Play(long_);
  sounds.Play(short_);
  // Had the long sound gone on beside the short one, something would sound for twenty seconds.
  EXPECT_TRUE(RunEventsUntil([&] { return sounds.Sounding() == Tsounding::nothing; }));
}

TEST_F(SoundsTest, AFileThatCannotBePlayedGivesTheDefaultBeep) {
  const std::string unplayable[] = {
      folder_.Path("falta.wav"),
      folder_.Write("texto.wav", "isto nao e som"),
      folder_.Write("vazio.wav", ""),
      folder_.Path(""),  // the folder itself
  };
  Tsounds sounds;
  for (const std::string& path : unplayable) {
    SCOPED_TRACE(path);
    sounds.Play(long_);
    sounds.Play(path);
    EXPECT_EQ(sounds.Sounding(), Tsounding::beep);
  }
  EXPECT_TRUE(RunEventsUntil([&] { return sounds.Sounding() == Tsounding::nothing; }));
}

// The sound library would play other formats too, told by their first bytes, through decoders
// that a damaged file can make leak (under the sanitizers, a leak fails this test).
TEST_F(SoundsTest, OnlyAWavFileIsPlayed) {
  std::string flac = "fLaC\0\0\0WAVEfmt \x10\0\0"s;
  flac.resize(485, '\xff');
  const std::string notWav[] = {
      // The tone's chunks without the RIFF header before them, which the library plays.
      folder_.Write("sem_riff.wav", ToneWav(440, 3000, 8000).substr(8)),
      folder_.Write("riff_sem_wave.wav", "RIFF\x04\0\0\0AVI "s),
      folder_.Write("flac.wav", flac),
  };
  Tsounds sounds;
  for (const std::string& path : notWav) {
    SCOPED_TRACE(path);
    sounds.Play(long_);
    EXPECT_EQ(sounds.Sounding(), Tsounding::file);
    sounds.Play(path);
    EXPECT_EQ(sounds.Sounding(), Tsounding::beep);
  }
  EXPECT_TRUE(RunEventsUntil([&] { return sounds.Sounding() == Tsounding::nothing; }));
}

TEST_F(SoundsTest, WithoutASoundDeviceNothingSoundsAndNothingFails) {
  testing::Tnosounddevice noDevice("nenhum");
  Tsounds sounds;
  sounds.Play(short_);
  sounds.Play(folder_.Path("falta.wav"));
  EXPECT_EQ(sounds.Sounding(), Tsounding::nothing);
}

TEST_F(SoundsTest, SoundsAndMusicPlayIndependently) {
  Tmusic music;
  // As long as the long sound: both still sound at every step however long the steps take.
  const std::string tune = folder_.Write("musica.mid", testing::MidiFile({{0, 20000, 60}}, 20000));
  Tsounds sounds;
  if (testing::MachineMusicFailure()) {
    // The music that cannot open leaves the sounds alone.
    EXPECT_THROW(music.Open(tune), Failure);
    sounds.Play(long_);
    EXPECT_THROW(music.Start(), Failure);
    EXPECT_THROW(music.Stop(), Failure);
    EXPECT_EQ(sounds.Sounding(), Tsounding::file);
    return;
  }
  music.Open(tune);
  music.Start();
  sounds.Play(long_);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_EQ(sounds.Sounding(), Tsounding::file);
  music.Stop();
  EXPECT_EQ(sounds.Sounding(), Tsounding::file);
  music.Start();
  sounds.Play(short_);
  EXPECT_TRUE(music.IsPlaying());
}

}  // namespace
}  // namespace vantiro
