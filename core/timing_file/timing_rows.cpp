/*
 * Parses timing CSV in one pass over the bytes, gathering unquoted fields until a line break
 * outside quotes closes the row. What follows the last such break is never pushed, which is how a
 * row cut short drops out.
 */
#include "timing_file/timing_rows.h"

#include "text/line_breaks.h"
#include "timing_file/timing_log.h"

namespace vantiro {
namespace {

constexpr std::size_t kFields = 6;

}  // namespace

std::vector<Ttimingrow> ReadTimingRows(std::string_view bytes) {
  std::vector<Ttimingrow> rows;
  std::vector<std::string> fields(1);
  bool quoted = false;
  std::size_t begin = 0;  // where the row being read begins
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (quoted) {
      // Inside quotes a doubled quote stands for one character, so "a""b" yields a"b; a lone quote
      // ends the quoting.
      if (c == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else if (bytes.substr(i, kLineBreak.size()) == kLineBreak) {
      const bool header = bytes.substr(begin, i - begin) == kTimingHeader;
      if (fields.size() == kFields && !header) {
        rows.push_back({std::move(fields[0]), std::move(fields[1]), std::move(fields[2]),
                        std::move(fields[3]), std::move(fields[4]), std::move(fields[5])});
      }
      fields.assign(1, std::string());
      // The loop's own ++i passes the break's last byte, so the next row begins at i + 1.
      i += kLineBreak.size() - 1;
      begin = i + 1;
    } else {
      fields.back() += c;
    }
  }
  return rows;
}

}  // namespace vantiro
