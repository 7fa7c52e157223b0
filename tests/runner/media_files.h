#pragma once
// Small media files made by the tests: MIDI files of a few notes and WAV files of one tone.
#include <string>
#include <vector>

namespace vantiro::testing {

struct Tnote {
  int startMs;
  int lengthMs;
  int key;  // MIDI note number
};

// A standard MIDI file (one track, piano) playing the notes and ending at endMs; one tick is one
// millisecond.
std::string MidiFile(const std::vector<Tnote>& notes, int endMs);

// A 16-bit mono PCM WAV file at 44.1 kHz: a square wave of hz with the given peak, lasting ms.
std::string ToneWav(int hz, int ms, int peak);

}  // namespace vantiro::testing
