#pragma once
// Reads a Standard MIDI File (formats 0 and 1) into its channel events, each timed in seconds
// by the file's tempo map. Fails with std::runtime_error on a malformed file.
#include <string>
#include <vector>

namespace vantiro::media_tests {

struct MidiEvent {
  double seconds;
  int track;
  int status;  // the status byte's kind: 0x80 note-off, 0x90 note-on, 0xB0, 0xC0, ...
  int channel;
  int data1;
  int data2;
};

struct MidiSong {
  int format = 0;
  int trackCount = 0;
  std::vector<MidiEvent> events;  // in time order
  double lengthSeconds = 0;       // the time of the last event, end-of-track included
};

MidiSong ReadMidiFile(const std::string& bytes);

}  // namespace vantiro::media_tests
