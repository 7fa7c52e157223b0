#pragma once
// Line breaks of the system's text files: CR, LF and CR LF each end a line when read (LF
// followed by CR is two breaks); CR LF is written.
#include <cstddef>
#include <string>
#include <string_view>

namespace vantiro {

inline constexpr std::string_view kLineBreak = "\r\n";

// The text with every CR, LF and CR LF turned into CR LF.
std::string NormaliseLineBreaks(std::string_view bytes);

// True when some CR or LF of the text is not part of a CR LF, so that NormaliseLineBreaks would
// change it.
bool HasLoneBreaks(std::string_view bytes);

// The offset just past the first CR LF that starts at or after from, or std::string_view::npos
// when there is none.
std::size_t NextLineStart(std::string_view bytes, std::size_t from);

}  // namespace vantiro
