#include "files/path_resolver.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "files/path_parts.h"
#include "files/system_path.h"

namespace vantiro {
namespace {

// A byte that begins no valid UTF-8 character stands for itself, kept apart from every character.
constexpr char32_t kRawByte = 0x110000;

// The character at the start of text, and the bytes it takes.
char32_t NextCharacter(std::string_view text, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t size = 1;
  char32_t c = lead;
  if (lead >= 0xF0 && lead < 0xF5) {
    size = 4;
    c = lead & 0x07;
  } else if (lead >= 0xE0) {
    size = lead < 0xF0 ? 3 : 1;
    c = lead & 0x0F;
  } else if (lead >= 0xC2) {
    size = 2;
    c = lead & 0x1F;
  } else if (lead >= 0x80) {
    size = 1;
  }
  if (size == 1) {
    length = 1;
    return lead < 0x80 ? lead : kRawByte + lead;
  }
  if (text.size() < size) {
    length = 1;
    return kRawByte + lead;
  }
  for (std::size_t i = 1; i < size; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) {
      length = 1;
      return kRawByte + lead;
    }
    c = (c << 6) | (next & 0x3F);
  }
  length = size;
  return c;
}

// The lower-case letter of an upper-case one of Windows-1252; any other character as it is.
char32_t LowerCase(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  switch (c) {
    case 0x152: return 0x153;  // Œ
    case 0x160: return 0x161;  // Š
    case 0x17D: return 0x17E;  // Ž
    case 0x178: return 0xFF;   // Ÿ
    default: return c;
  }
}

}  // namespace

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  while (!a.empty() && !b.empty()) {
    std::size_t lengthA = 0;
    std::size_t lengthB = 0;
    if (LowerCase(NextCharacter(a, lengthA)) != LowerCase(NextCharacter(b, lengthB))) return false;
    a.remove_prefix(lengthA);
    b.remove_prefix(lengthB);
  }
  return a.empty() && b.empty();
}

std::string ResolveLetterCase(const std::string& path) {
  std::error_code error;
  // A link counts as something of that name, even when it leads nowhere. Where letter case does
  // not count, the name found is looked up all the same, for its spelling on disk.
  const bool exists =
      std::filesystem::exists(std::filesystem::symlink_status(SystemPath(path), error));
  if (exists && kLetterCaseCounts) return path;
  const std::string name = NameOf(path);
  if (name.empty()) return path;
  std::string found;
  int matches = 0;
  for (std::filesystem::directory_iterator entry(SystemPath(FolderOf(path)), error);
       !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    const std::string entryName = CorePath(entry->path().filename());
    if (entryName == name) return path;
    if (SameNameIgnoringCase(entryName, name)) {
      found = entryName;
      ++matches;
    }
  }
  if (matches != 1) return path;
  return path.substr(0, path.size() - name.size()) + found;
}

}  // namespace vantiro
