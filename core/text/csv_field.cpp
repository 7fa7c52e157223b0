/*
 * Looks for special characters first, so plain text is appended in one piece; otherwise a"b
 * becomes "a""b".
 */
#include "text/csv_field.h"

namespace vantiro {

void AppendCsvField(std::string& text, std::string_view utf8) {
  if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) {
    text.append(utf8);
    return;
  }
  text += '"';
  for (const char c : utf8) {
    if (c == '"') text += '"';
    text += c;
  }
  text += '"';
}

}  // namespace vantiro
