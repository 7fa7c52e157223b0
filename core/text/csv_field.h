#pragma once
// One field of CSV as RFC 4180 writes it: quoted when it holds a comma, a double quote, CR or LF,
// its double quotes then doubled.
#include <string>
#include <string_view>

namespace vantiro {

// Appends one field to text, quoted when it must be.
void AppendCsvField(std::string& text, std::string_view utf8);

}  // namespace vantiro
