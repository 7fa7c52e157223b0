/*
 * Moves a position through the bytes, handing out the text before each break and stepping past it;
 * a view is usable only as long as the bytes it points into.
 */
#include "text/line_reader.h"

#include <algorithm>

namespace vantiro {

bool LineReader::Next(std::string_view& line) {
  if (pos_ >= bytes_.size()) return false;
  const char* begin = bytes_.data() + pos_;
  const char* end = bytes_.data() + bytes_.size();
  const char* stop = std::find_if(begin, end, [](char c) { return c == '\r' || c == '\n'; });
  line = std::string_view(begin, static_cast<std::size_t>(stop - begin));
  pos_ = static_cast<std::size_t>(stop - bytes_.data());
  if (stop != end) {
    ++pos_;
    if (*stop == '\r' && pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
  }
  return true;
}

}  // namespace vantiro
