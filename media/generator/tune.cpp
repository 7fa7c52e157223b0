/*
 * Turns note tables into a looping-length tune of sixteen bars and writes it as a MIDI file.
 * Melody, Chords, Bass and Drums each walk the same bars and return one track; the chord table
 * feeds both piano and bass, so harmony changes in one place. TuneMidiFile puts a track with tempo
 * and metre in front of them.
 */
#include "tune.h"

#include <vector>

#include "files/file_write.h"
#include "midi_file.h"

namespace vantiro::media {

namespace {

// A bar is 4 × 480 = 1920 ticks and the tune 30720, about 29 seconds at 132 beats a minute.
constexpr int kTicksPerBeat = 480;
constexpr int kBeatsPerMinute = 132;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 16;

// General MIDI channels and programs.
constexpr int kMelodyChannel = 0;
constexpr int kChordChannel = 1;
constexpr int kBassChannel = 2;
// Channels count from 0 here, so 9 is the one General MIDI calls channel 10, reserved for
// percussion.
constexpr int kDrumChannel = 9;
constexpr int kMarimba = 12;
constexpr int kPiano = 0;
constexpr int kFingeredBass = 33;

// General MIDI drum keys.
constexpr int kKick = 36;
constexpr int kSnare = 38;
constexpr int kClosedHat = 42;
constexpr int kCrash = 49;

// MIDI keys: C4 is 60.
enum Key : int {
  // Zero is also a valid MIDI key, but here it marks silence, so the melody cannot play that key.
  Rest = 0,
  G4 = 67, A4 = 69, B4 = 71,
  C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81, B5 = 83,
  C6 = 84, D6 = 86,
};

struct Tone {
  int key;       // Rest for a pause
  double beats;  // length in beats
};

// The melody, bar by bar (each bar's tones add up to four beats).
const std::vector<std::vector<Tone>> kMelody = {
    {{C5, 1}, {E5, 1}, {G5, 1}, {E5, 1}},
    {{F5, 1}, {A5, 1}, {C6, 2}},
    {{B5, 1}, {G5, 1}, {A5, 0.5}, {G5, 0.5}, {F5, 0.5}, {D5, 0.5}},
    {{E5, 2}, {C5, 2}},
    {{C5, 0.5}, {C5, 0.5}, {E5, 1}, {G5, 1}, {C6, 1}},
    {{A5, 1}, {C6, 1}, {A5, 1}, {F5, 1}},
    {{G5, 1}, {F5, 1}, {E5, 1}, {D5, 1}},
    {{C5, 3}, {Rest, 1}},
    {{A5, 1.5}, {G5, 0.5}, {F5, 1}, {A5, 1}},
    {{G5, 1.5}, {F5, 0.5}, {E5, 1}, {C5, 1}},
    {{D5, 1}, {E5, 1}, {F5, 1}, {G5, 1}},
    {{A5, 1}, {G5, 1}, {E5, 2}},
    {{F5, 1}, {A5, 1}, {C6, 1}, {A5, 1}},
    {{G5, 1}, {E5, 1}, {C6, 2}},
    {{B5, 1}, {D6, 1}, {B5, 1}, {G5, 1}},
    {{C6, 3}, {Rest, 1}},
};

// The harmony of each bar: the chord's root for the bass and its notes for the piano.
struct Chord {
  int bassRoot;  // in the bass octave
  int notes[3];  // around middle C
};
// The chords are voiced close together, between keys 59 and 69, so that the piano moves little
// from one to the next.
const Chord kC{48, {60, 64, G4}};
const Chord kF{41, {60, 65, 69}};
const Chord kG{43, {59, 62, G4}};
const Chord kAm{45, {60, 64, A4}};
// Chords and Bass index this table by bar without a check, so it needs at least kBars entries.
const std::vector<Chord> kChords = {kC, kF, kG, kC, kC, kF, kG, kC,
                                    kF, kC, kG, kAm, kF, kC, kG, kC};

// Fractions of a tick are cut off: 0.92 beats is 441.6 and becomes 441.
std::uint32_t Ticks(double beats) { return static_cast<std::uint32_t>(beats * kTicksPerBeat); }
std::uint32_t BarStart(int bar) { return Ticks(bar * kBeatsPerBar); }

// These events share tick 0 with the first notes, but rank as settings and so are written before
// them.
void SetUpChannel(MidiTrack& track, int channel, int program, int volume, int pan) {
  track.Program(0, channel, program);
  track.Controller(0, channel, 7, volume);   // channel volume
  track.Controller(0, channel, 10, pan);     // pan, 64 is the middle
  track.Controller(0, channel, 91, 40);      // reverb
}

MidiTrack Melody() {
  MidiTrack track("Melodia");
  SetUpChannel(track, kMelodyChannel, kMarimba, 112, 64);
  for (int bar = 0; bar < kBars; ++bar) {
    double beat = 0;
    for (const Tone& tone : kMelody[bar]) {
      if (tone.key != Rest) {
        // Beat restarts at exactly 0 in each bar, so the comparison is reliable and a tone opening
        // the bar is accented.
        const int velocity = beat == 0 ? 104 : 90;
        // Sounding for 92% of the length leaves a short gap, 39 ticks after a one-beat tone, so
        // that repeated keys are heard apart.
        track.Note(BarStart(bar) + Ticks(beat), Ticks(tone.beats * 0.92), kMelodyChannel,
                   tone.key, velocity);
      }
      // Rests advance the beat as well, or the tones after them would come too early.
      beat += tone.beats;
    }
  }
  return track;
}

MidiTrack Chords() {
  MidiTrack track("Acordes");
  SetUpChannel(track, kChordChannel, kPiano, 72, 48);
  for (int bar = 0; bar < kBars; ++bar) {
    const bool last = bar == kBars - 1;
    for (int note : kChords[bar].notes) {
      if (last) {
        // The last bar holds its chord for all four beats to close the tune.
        track.Note(BarStart(bar), Ticks(kBeatsPerBar), kChordChannel, note, 70);
        continue;
      }
      // Beats count from 0, so these are the second and fourth of the bar, between the bass's
      // strong beats.
      for (double beat : {1.0, 3.0}) {  // off-beat "pah"
        track.Note(BarStart(bar) + Ticks(beat), Ticks(0.5), kChordChannel, note, 62);
      }
    }
  }
  return track;
}

MidiTrack Bass() {
  MidiTrack track("Baixo");
  SetUpChannel(track, kBassChannel, kFingeredBass, 100, 72);
  for (int bar = 0; bar < kBars; ++bar) {
    const int root = kChords[bar].bassRoot;
    if (bar == kBars - 1) {
      track.Note(BarStart(bar), Ticks(kBeatsPerBar), kBassChannel, root, 96);
      continue;
    }
    // Root, fifth, octave, fifth: a root of 48 gives 48, 55, 60, 55.
    const int walk[kBeatsPerBar] = {root, root + 7, root + 12, root + 7};
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
      track.Note(BarStart(bar) + Ticks(beat), Ticks(0.85), kBassChannel, walk[beat],
                 beat == 0 ? 100 : 84);
    }
  }
  return track;
}

MidiTrack Drums() {
  MidiTrack track("Bateria");
  // No program is set, since on this channel the key picks the instrument.
  track.Controller(0, kDrumChannel, 7, 88);
  track.Controller(0, kDrumChannel, 91, 30);
  for (int bar = 0; bar < kBars; ++bar) {
    const std::uint32_t start = BarStart(bar);
    // Crashes mark the start, the halfway point at bar index 8, and the last bar.
    if (bar == 0 || bar == kBars / 2 || bar == kBars - 1) {
      track.Note(start, Ticks(1), kDrumChannel, kCrash, 84);
    }
    if (bar == kBars - 1) {
      track.Note(start, Ticks(1), kDrumChannel, kKick, 100);
      continue;
    }
    // Eight hi-hat strokes fill a bar, with those on the beat louder than those between.
    for (int eighth = 0; eighth < 2 * kBeatsPerBar; ++eighth) {
      track.Note(start + Ticks(eighth * 0.5), Ticks(0.25), kDrumChannel, kClosedHat,
                 eighth % 2 == 0 ? 64 : 44);
    }
    // The kick at 2.0 ends 1200 ticks into the bar, just where the one at 2.5 starts; the track's
    // ranking writes that note-off first.
    for (double beat : {0.0, 2.0, 2.5}) track.Note(start + Ticks(beat), Ticks(0.5), kDrumChannel, kKick, 96);
    for (double beat : {1.0, 3.0}) track.Note(start + Ticks(beat), Ticks(0.5), kDrumChannel, kSnare, 70);
  }
  return track;
}

}  // namespace

std::string TuneMidiFile() {
  MidiTrack conductor("Musica");
  conductor.Tempo(0, kBeatsPerMinute);
  conductor.TimeSignature(0, kBeatsPerBar, 2);
  // In a format 1 file the tempo map belongs in the first track, so the conductor must lead the
  // list.
  return MidiFileBytes(kTicksPerBeat, {conductor, Melody(), Chords(), Bass(), Drums()});
}

void WriteTune(const std::string& midia) {
  WriteFileReplacing(midia + "/musica.mid", TuneMidiFile());
}

}  // namespace vantiro::media
