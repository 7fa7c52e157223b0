#pragma once
// Reads the lines of a text file's bytes as they stand, by the rules every program of the system
// loads text with: CR LF, a lone CR and a lone LF each end a line (LF followed by CR is two
// breaks); a final break starts no further line; text after the last break is a line; the empty
// text has no lines. Nothing is copied: each line is a view into the bytes.
#include <cstddef>
#include <string_view>

namespace vantiro {

class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : bytes_(bytes) {}

  // The next line, without its break; false when every line was read.
  bool Next(std::string_view& line);

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

}  // namespace vantiro
