#include "text/line_breaks.h"

namespace vantiro {

std::string NormaliseLineBreaks(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 16);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r') {
      out += kLineBreak;
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += kLineBreak;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace vantiro
