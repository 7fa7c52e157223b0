#pragma once
// Standard MIDI Files (format 1): tracks of timed events, written with delta times in
// variable-length quantities, each track closed by its end-of-track event.
#include <cstdint>
#include <string>
#include <vector>

namespace vantiro::media {

class MidiTrack {
 public:
  explicit MidiTrack(const std::string& name);

  // Tempo in beats per minute (a quarter note is one beat).
  void Tempo(std::uint32_t tick, int beatsPerMinute);
  // Time signature numerator / 2^denominatorPower, e.g. 4/4 is (4, 2).
  void TimeSignature(std::uint32_t tick, int numerator, int denominatorPower);
  void Program(std::uint32_t tick, int channel, int program);
  void Controller(std::uint32_t tick, int channel, int controller, int value);
  // A note from tick for length ticks: its note-on and its note-off.
  void Note(std::uint32_t tick, std::uint32_t length, int channel, int key, int velocity);

  // The whole track chunk ("MTrk", length, events in time order, end of track).
  std::string Chunk() const;

 private:
  struct Event {
    std::uint32_t tick;
    int order;  // at the same tick: settings first, then note-offs, then note-ons
    std::string bytes;
  };
  void Add(std::uint32_t tick, int order, std::string bytes);

  std::vector<Event> events_;
};

// The file: header chunk with the format, track count and ticks per quarter note, then the tracks.
std::string MidiFileBytes(int ticksPerQuarter, const std::vector<MidiTrack>& tracks);

}  // namespace vantiro::media
