#include "pictures/bitmap_length.h"

#include <cstdint>
#include <cstdlib>

namespace vantiro {
namespace {

// Little-endian numbers of the file's headers; the caller checks that they are inside the bytes.
std::uint64_t Unsigned(std::string_view bytes, std::size_t at, int size) {
  std::uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

std::int64_t Signed32(std::string_view bytes, std::size_t at) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(Unsigned(bytes, at, 4)));
}

// The file header of a bitmap: "BM", the file's size, two reserved words, the pixels' offset.
constexpr std::size_t kFileHeader = 14;
// The oldest info header, and the first fields of every later one up to the data's size.
constexpr std::size_t kCoreHeader = 12;
constexpr std::size_t kInfoFields = 24;

// The compressions whose data is rows of plain pixels, and those whose size the header gives.
constexpr std::uint64_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3, kJpeg = 4, kPng = 5,
                        kAlphaBitfields = 6;

}  // namespace

bool BitmapCutShort(std::string_view bytes) {
  if (bytes.size() < kFileHeader + 4) return true;
  const std::uint64_t offset = Unsigned(bytes, 10, 4);
  const std::uint64_t infoSize = Unsigned(bytes, kFileHeader, 4);
  std::uint64_t width = 0;
  std::uint64_t height = 0;
  std::uint64_t bits = 0;
  std::uint64_t compression = kRgb;
  std::uint64_t dataSize = 0;
  if (infoSize == kCoreHeader) {
    if (bytes.size() < kFileHeader + kCoreHeader) return true;
    width = Unsigned(bytes, 18, 2);
    height = Unsigned(bytes, 20, 2);
    bits = Unsigned(bytes, 24, 2);
  } else {
    if (bytes.size() < kFileHeader + kInfoFields) return true;
    width = static_cast<std::uint64_t>(std::llabs(Signed32(bytes, 18)));
    height = static_cast<std::uint64_t>(std::llabs(Signed32(bytes, 22)));  // below 0: top down
    bits = Unsigned(bytes, 28, 2);
    compression = Unsigned(bytes, 30, 4);
    dataSize = Unsigned(bytes, 34, 4);
  }
  std::uint64_t end = offset;
  if (compression == kRgb || compression == kBitfields || compression == kAlphaBitfields) {
    const std::uint64_t rowBytes = (width * bits + 31) / 32 * 4;  // rows end on 4 bytes
    end += rowBytes * height;
  } else if (compression == kRle8 || compression == kRle4 || compression == kJpeg ||
             compression == kPng) {
    end += dataSize;
  }
  return bytes.size() < end;
}

}  // namespace vantiro
