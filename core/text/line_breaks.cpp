/*
 * Rewrites, checks and walks CR LF breaks in one forward pass each, pairing a CR with the LF right
 * after it before judging either alone.
 */
#include "text/line_breaks.h"

#include <cstring>

namespace vantiro {
namespace {

bool IsBreakByte(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::string NormaliseLineBreaks(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 16);
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Copy the run up to the next break in one piece.
    std::size_t end = i;
    while (end < bytes.size() && !IsBreakByte(bytes[end])) ++end;
    out.append(bytes.substr(i, end - i));
    if (end == bytes.size()) break;
    out += kLineBreak;
    i = end + 1;
    if (bytes[end] == '\r' && i < bytes.size() && bytes[i] == '\n') ++i;
  }
  return out;
}

bool HasLoneBreaks(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') return true;
    if (bytes[i] == '\r') {
      if (i + 1 == bytes.size() || bytes[i + 1] != '\n') return true;
      ++i;
    }
  }
  return false;
}

std::size_t NextLineStart(std::string_view bytes, std::size_t from) {
  const char* data = bytes.data();
  while (from + 1 < bytes.size()) {
    // The last byte is left out of the search because a CR there has no LF after it, which keeps
    // data[from] below in range. In "a\r\r\nb" the CR at 1 fails, the one at 2 matches, and 4 is
    // returned.
    const void* cr = std::memchr(data + from, '\r', bytes.size() - from - 1);
    if (cr == nullptr) break;
    from = static_cast<std::size_t>(static_cast<const char*>(cr) - data) + 1;
    if (data[from] == '\n') return from + 1;
  }
  return std::string_view::npos;
}

}  // namespace vantiro
