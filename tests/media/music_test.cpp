// musica.mid is a well-formed General MIDI tune with melody, bass and drums, long enough to
// carry a number task.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "midi_reader.h"
#include "staged_folder.h"

namespace vantiro::media_tests {
namespace {

// Status bytes count channels from 0, so this is the channel 10 that General MIDI keeps for
// percussion.
constexpr int kDrumChannel = 9;

MidiSong Music() { return ReadMidiFile(ReadStaged("midia/musica.mid")); }

bool IsNoteOn(const MidiEvent& e) { return e.status == 0x90 && e.data2 > 0; }
// A note-on with velocity 0 ends a note by the MIDI standard, so IsNoteOn leaves it out and no
// event counts as both.
bool IsNoteOff(const MidiEvent& e) { return e.status == 0x80 || (e.status == 0x90 && e.data2 == 0); }

TEST(Music, ParsesAndLastsAtLeastTwentySeconds) {
  const MidiSong song = Music();
  EXPECT_LE(song.format, 1);
  EXPECT_GE(song.lengthSeconds, 20.0);
}

TEST(Music, HasMelodyBassAndDrums) {
  std::set<int> playing;
  std::set<int> programmed;
  for (const MidiEvent& e : Music().events) {
    if (IsNoteOn(e)) playing.insert(e.channel);
    if (e.status == 0xC0) programmed.insert(e.channel);
  }
  EXPECT_TRUE(playing.count(kDrumChannel));
  // With the drums taken out, two more channels must play, and each needs a program change to
  // choose its instrument; the drum channel is excused from that.
  playing.erase(kDrumChannel);
  EXPECT_GE(playing.size(), 2u) << "a melody and a bass at least";
  for (int channel : playing) EXPECT_TRUE(programmed.count(channel)) << "channel " << channel;
}

TEST(Music, NotesPlayThroughTheTuneAndEveryNoteEnds) {
  const MidiSong song = Music();
  // Counts open notes by channel and key, so a key struck twice needs two ends. A note-off for a
  // key not seen yet finds a new count of 0 and fails the check below.
  std::map<std::pair<int, int>, int> sounding;
  double firstNote = -1;
  double lastNote = 0;
  for (const MidiEvent& e : song.events) {
    const std::pair<int, int> note{e.channel, e.data1};
    if (IsNoteOn(e)) {
      ++sounding[note];
      if (firstNote < 0) firstNote = e.seconds;
      lastNote = e.seconds;
    } else if (IsNoteOff(e)) {
      EXPECT_GT(sounding[note], 0) << "note-off without note-on at " << e.seconds << " s";
      --sounding[note];
    }
  }
  for (const auto& [note, count] : sounding) {
    EXPECT_EQ(count, 0) << "channel " << note.first << " key " << note.second << " never ends";
  }
  // A tune without notes would pass here with -1, but lastNote would still be 0 and fail the next
  // check.
  EXPECT_LT(firstNote, 0.5) << "the music starts at once";
  EXPECT_GE(lastNote, 18.0) << "no long silence at the end";
}

}  // namespace
}  // namespace vantiro::media_tests
