/*
 * Builds media files in memory as byte strings. MidiFile sorts the notes into timed events, writes
 * them as a track with the time between events, then puts the headers in front, since the track's
 * header states its length.
 */
#include "media_files.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "sound/pcm_wav.h"

namespace vantiro::testing {
namespace {

void PutBe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Seven bits a byte, highest first, with the top bit set on each byte but the last: 500 becomes
// 0x83 0x74, and 0 a single zero byte.
void PutVarLength(std::string& out, std::uint32_t value) {
  std::string bytes(1, static_cast<char>(value & 0x7F));
  while ((value >>= 7) != 0) bytes.insert(bytes.begin(), static_cast<char>((value & 0x7F) | 0x80));
  out += bytes;
}

}  // namespace

std::string MidiFile(const std::vector<Tnote>& notes, int endMs) {
  // Events by time; at one time, note-offs before note-ons.
  std::multimap<std::pair<int, int>, std::string> events;
  for (const Tnote& note : notes) {
    events.insert({{note.startMs, 1}, {'\x90', static_cast<char>(note.key), '\x7F'}});
    // Sorting a note-off first keeps it from silencing the same key struck again at that moment.
    events.insert({{note.startMs + note.lengthMs, 0}, {'\x80', static_cast<char>(note.key), '\x00'}});
  }
  std::string track;
  // Tempo: 480 000 µs a quarter note, 480 ticks a quarter note, so one tick is one millisecond.
  track += std::string("\x00\xFF\x51\x03\x07\x53\x00", 7);
  track += std::string("\x00\xC0\x00", 3);
  int now = 0;
  for (const auto& [when, event] : events) {
    PutVarLength(track, static_cast<std::uint32_t>(when.first - now));
    track += event;
    now = when.first;
  }
  PutVarLength(track, static_cast<std::uint32_t>(std::max(0, endMs - now)));
  track += std::string("\xFF\x2F\x00", 3);

  std::string file = "MThd";
  PutBe(file, 6, 4);
  PutBe(file, 0, 2);    // format 0
  PutBe(file, 1, 2);    // one track
  PutBe(file, 480, 2);  // ticks a quarter note
  file += "MTrk";
  PutBe(file, static_cast<std::uint32_t>(track.size()), 4);
  return file + track;
}

std::string ToneWav(int hz, int ms, int peak) {
  constexpr int kRate = 44100;
  std::vector<std::int16_t> samples(static_cast<std::size_t>(kRate * ms / 1000));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Counts half periods, even ones high: at 440 Hz samples 0 to 50 are high and 51 starts the
    // low half.
    const bool high = (2 * static_cast<long long>(i) * hz / kRate) % 2 == 0;
    samples[i] = static_cast<std::int16_t>(high ? peak : -peak);
  }
  return MonoPcmWav(samples, kRate);
}

}  // namespace vantiro::testing
