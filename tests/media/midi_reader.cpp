/*
 * Turns the bytes of a MIDI file into a list of timed channel events. One cursor walks the header
 * and the track chunks, and a second one, bounded to a single chunk, decodes that track's events,
 * so that a bad length inside it cannot run into the next track. Events are held with their ticks
 * until the tracks are all read, since a tempo change in a later track can alter the time of an
 * event in an earlier one. Only then are they sorted and given seconds.
 */
#include "midi_reader.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>

namespace vantiro::media_tests {

namespace {

class Cursor {
 public:
  Cursor(const std::string& bytes, std::size_t begin, std::size_t end)
      : bytes_(bytes), at_(begin), end_(end) {}

  bool AtEnd() const { return at_ >= end_; }
  int Byte() {
    if (AtEnd()) throw std::runtime_error("MIDI data ends early");
    return static_cast<unsigned char>(bytes_[at_++]);
  }
  int Peek() const {
    if (AtEnd()) throw std::runtime_error("MIDI data ends early");
    return static_cast<unsigned char>(bytes_[at_]);
  }
  std::uint32_t BigEndian(int count) {
    std::uint32_t value = 0;
    for (int k = 0; k < count; ++k) value = value << 8 | static_cast<std::uint32_t>(Byte());
    return value;
  }
  // Each byte gives seven bits, high bits first, and a set top bit says that another byte follows:
  // 0x81 0x48 gives 1 * 128 + 72 = 200.
  std::uint32_t VariableLength() {
    std::uint32_t value = 0;
    for (int k = 0; k < 4; ++k) {
      const int b = Byte();
      value = value << 7 | static_cast<std::uint32_t>(b & 0x7F);
      if ((b & 0x80) == 0) return value;
    }
    throw std::runtime_error("MIDI variable-length quantity longer than four bytes");
  }
  std::string Text(std::size_t count) {
    // Comparing the count with what is left, rather than at_ + count with end_, keeps a huge count
    // from wrapping round.
    if (end_ - at_ < count) throw std::runtime_error("MIDI data ends early");
    std::string text = bytes_.substr(at_, count);
    at_ += count;
    return text;
  }
  void Skip(std::size_t count) { Text(count); }
  std::size_t Position() const { return at_; }

 private:
  const std::string& bytes_;
  std::size_t at_;
  std::size_t end_;
};

struct TickEvent {
  std::uint64_t tick;
  MidiEvent event;
};

// Data bytes that follow each channel status.
int DataLength(int status) {
  switch (status & 0xF0) {
    case 0xC0:
    case 0xD0:
      return 1;
    default:
      return 2;
  }
}

}  // namespace

MidiSong ReadMidiFile(const std::string& bytes) {
  Cursor file(bytes, 0, bytes.size());
  if (file.Text(4) != "MThd" || file.BigEndian(4) != 6) throw std::runtime_error("no MIDI header");
  MidiSong song;
  song.format = static_cast<int>(file.BigEndian(2));
  song.trackCount = static_cast<int>(file.BigEndian(2));
  const std::uint32_t division = file.BigEndian(2);
  if (song.format > 1) throw std::runtime_error("MIDI format 2 is not read");
  // The top bit marks timing by SMPTE frames, for which the ticks-per-quarter arithmetic below
  // does not hold; a zero would become a divisor.
  if (division == 0 || (division & 0x8000) != 0) throw std::runtime_error("unsupported MIDI timing");

  std::vector<TickEvent> events;
  std::map<std::uint64_t, std::uint32_t> tempos;  // tick -> microseconds per quarter note
  std::uint64_t lastTick = 0;
  for (int track = 0; track < song.trackCount; ++track) {
    if (file.Text(4) != "MTrk") throw std::runtime_error("MIDI track chunk missing");
    const std::uint32_t length = file.BigEndian(4);
    Cursor chunk(bytes, file.Position(), file.Position() + length);
    if (bytes.size() - file.Position() < length) throw std::runtime_error("MIDI track cut short");
    file.Skip(length);

    std::uint64_t tick = 0;
    int runningStatus = 0;
    bool ended = false;
    while (!ended) {
      tick += chunk.VariableLength();
      // Peek leaves a data byte in place: under running status it is already the event's first
      // data byte, read below as data1.
      int status = chunk.Peek();
      if (status & 0x80) {
        chunk.Byte();
      } else if (runningStatus != 0) {
        status = runningStatus;
      } else {
        throw std::runtime_error("MIDI data byte without a status");
      }
      if (status == 0xFF) {
        const int type = chunk.Byte();
        const std::string data = chunk.Text(chunk.VariableLength());
        if (type == 0x51) {
          if (data.size() != 3) throw std::runtime_error("bad MIDI tempo event");
          // The bytes 07 A1 20 give 500000. A later tempo at the same tick replaces the earlier
          // one.
          tempos[tick] = static_cast<std::uint32_t>(static_cast<unsigned char>(data[0]) << 16 |
                                                    static_cast<unsigned char>(data[1]) << 8 |
                                                    static_cast<unsigned char>(data[2]));
        }
        ended = type == 0x2F;
      } else if (status == 0xF0 || status == 0xF7) {
        chunk.Skip(chunk.VariableLength());
      } else {
        runningStatus = status;
        MidiEvent event{0, track, status & 0xF0, status & 0x0F, chunk.Byte(), 0};
        if (DataLength(status) == 2) event.data2 = chunk.Byte();
        events.push_back({tick, event});
      }
      lastTick = std::max(lastTick, tick);
    }
    if (!chunk.AtEnd()) throw std::runtime_error("MIDI data after the end of a track");
  }

  // Ticks to seconds through the tempo map (120 beats per minute until the first tempo event).
  auto seconds = [&](std::uint64_t tick) {
    double total = 0;
    std::uint64_t from = 0;
    std::uint32_t tempo = 500000;
    for (const auto& [at, value] : tempos) {
      // A tempo set at the asked tick has had no time to act yet. With division 480 and a change
      // to 250000 at tick 480, tick 960 lies at 0.5 + 0.25 = 0.75 s, and tick 480 itself at 0.5 s.
      if (at >= tick) break;
      total += static_cast<double>(at - from) * tempo / division / 1e6;
      from = at;
      tempo = value;
    }
    return total + static_cast<double>(tick - from) * tempo / division / 1e6;
  };
  // The sort must be stable: events on one tick keep their file order, so a note's end and its
  // next start on the same tick do not change places.
  std::stable_sort(events.begin(), events.end(),
                   [](const TickEvent& a, const TickEvent& b) { return a.tick < b.tick; });
  for (TickEvent& e : events) {
    e.event.seconds = seconds(e.tick);
    song.events.push_back(e.event);
  }
  song.lengthSeconds = seconds(lastTick);
  return song;
}

}  // namespace vantiro::media_tests
