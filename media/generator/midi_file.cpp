/*
 * Builds a Standard MIDI File in memory. Track methods encode an event at once and store it with
 * its absolute tick, so calls may come in any time order. Chunk sorts a copy of the events and
 * turns ticks into delta times, and MidiFileBytes puts the header before the chunks.
 */
#include "midi_file.h"

#include <algorithm>
#include <stdexcept>

namespace vantiro::media {

namespace {

// These values are sort ranks, not MIDI codes. Ending notes before starting others at the same
// tick keeps a repeated key from being silenced by its predecessor's note-off.
constexpr int kSettings = 0;
constexpr int kNoteOff = 1;
constexpr int kNoteOn = 2;

void AppendBigEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int k = bytes - 1; k >= 0; --k) {
    out.push_back(static_cast<char>((value >> (8 * k)) & 0xFF));
  }
}

// Seven bits go in each byte, highest group first, with the top bit set on all but the last: 480
// becomes 83 60 in hex. Zero still yields one byte, and the limit of 28 bits is what four groups
// hold.
void AppendVariableLength(std::string& out, std::uint32_t value) {
  if (value > 0x0FFFFFFF) throw std::invalid_argument("MIDI delta time too large");
  char groups[4];
  int count = 0;
  do {
    groups[count++] = static_cast<char>(value & 0x7F);
    value >>= 7;
  } while (value != 0);
  while (count > 1) out.push_back(static_cast<char>(groups[--count] | 0x80));
  out.push_back(groups[0]);
}

std::string Meta(int type, const std::string& data) {
  std::string bytes{'\xFF', static_cast<char>(type)};
  AppendVariableLength(bytes, static_cast<std::uint32_t>(data.size()));
  return bytes + data;
}

// A data byte with its top bit set would be read as a status byte.
char DataByte(int value) {
  if (value < 0 || value > 127) throw std::invalid_argument("MIDI data byte out of range");
  return static_cast<char>(value);
}

char StatusByte(int kind, int channel) {
  if (channel < 0 || channel > 15) throw std::invalid_argument("MIDI channel out of range");
  return static_cast<char>(kind | channel);
}

}  // namespace

MidiTrack::MidiTrack(const std::string& name) { Add(0, kSettings, Meta(0x03, name)); }

void MidiTrack::Add(std::uint32_t tick, int order, std::string bytes) {
  events_.push_back({tick, order, std::move(bytes)});
}

void MidiTrack::Tempo(std::uint32_t tick, int beatsPerMinute) {
  std::string data;
  // MIDI stores microseconds per quarter note: 132 beats a minute gives 454545. The value must fit
  // three bytes, so the tempo must be at least 4.
  AppendBigEndian(data, static_cast<std::uint32_t>(60'000'000 / beatsPerMinute), 3);
  Add(tick, kSettings, Meta(0x51, data));
}

void MidiTrack::TimeSignature(std::uint32_t tick, int numerator, int denominatorPower) {
  const std::string data{static_cast<char>(numerator), static_cast<char>(denominatorPower), 24, 8};
  Add(tick, kSettings, Meta(0x58, data));
}

void MidiTrack::Program(std::uint32_t tick, int channel, int program) {
  Add(tick, kSettings, {StatusByte(0xC0, channel), DataByte(program)});
}

void MidiTrack::Controller(std::uint32_t tick, int channel, int controller, int value) {
  Add(tick, kSettings, {StatusByte(0xB0, channel), DataByte(controller), DataByte(value)});
}

void MidiTrack::Note(std::uint32_t tick, std::uint32_t length, int channel, int key, int velocity) {
  // A note-on with velocity 0 means note-off in MIDI.
  if (velocity < 1) throw std::invalid_argument("a note needs a velocity of at least 1");
  Add(tick, kNoteOn, {StatusByte(0x90, channel), DataByte(key), DataByte(velocity)});
  Add(tick + length, kNoteOff, {StatusByte(0x80, channel), DataByte(key), DataByte(64)});
}

std::string MidiTrack::Chunk() const {
  std::vector<Event> ordered = events_;
  // A stable sort keeps insertion order for equal tick and rank, so the track name added by the
  // constructor stays first.
  std::stable_sort(ordered.begin(), ordered.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::string body;
  std::uint32_t now = 0;
  for (const Event& event : ordered) {
    // Sorting guarantees that this unsigned difference cannot wrap.
    AppendVariableLength(body, event.tick - now);
    body += event.bytes;
    now = event.tick;
  }
  AppendVariableLength(body, 0);
  body += Meta(0x2F, {});
  std::string chunk = "MTrk";
  // The length covers the end-of-track event but not the 8 bytes of chunk header.
  AppendBigEndian(chunk, static_cast<std::uint32_t>(body.size()), 4);
  return chunk + body;
}

std::string MidiFileBytes(int ticksPerQuarter, const std::vector<MidiTrack>& tracks) {
  std::string file = "MThd";
  // Six is the size of the three 16-bit fields that follow.
  AppendBigEndian(file, 6, 4);
  AppendBigEndian(file, 1, 2);
  AppendBigEndian(file, static_cast<std::uint32_t>(tracks.size()), 2);
  AppendBigEndian(file, static_cast<std::uint32_t>(ticksPerQuarter), 2);
  for (const MidiTrack& track : tracks) file += track.Chunk();
  return file;
}

}  // namespace vantiro::media
