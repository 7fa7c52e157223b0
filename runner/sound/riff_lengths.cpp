#include "sound/riff_lengths.h"

#include <cstdint>

namespace vantiro {
namespace {

std::uint32_t GetLe32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

void PutLe32(std::string& bytes, std::size_t at, std::uint64_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

}  // namespace

void HoldRiffLengths(std::string& bytes) {
  constexpr std::size_t kHeader = 8;  // a chunk's name and length
  // The sound library also reads a file that starts at the form type "WAVE", without the RIFF
  // header before it: its chunks follow the form type all the same.
  std::size_t chunks = 0;
  if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0) {
    if (GetLe32(bytes, 4) > bytes.size() - kHeader) PutLe32(bytes, 4, bytes.size() - kHeader);
    chunks = 12;
  } else if (bytes.size() >= 4 && bytes.compare(0, 4, "WAVE") == 0) {
    chunks = 4;
  } else {
    return;
  }
  // The chunks after the form type, each padded to an even length.
  for (std::size_t at = chunks; at + kHeader <= bytes.size();) {
    const std::uint64_t length = GetLe32(bytes, at + 4);
    const std::uint64_t room = bytes.size() - at - kHeader;
    if (length > room) {
      PutLe32(bytes, at + 4, room);
      return;
    }
    at += kHeader + length + (length & 1);
  }
}

}  // namespace vantiro
