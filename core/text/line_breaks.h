#pragma once
// Line breaks of the system's text files: CR, LF and CR LF each end a line when read (LF
// followed by CR is two breaks); CR LF is written.
#include <string>
#include <string_view>

namespace vantiro {

inline constexpr std::string_view kLineBreak = "\r\n";

// The text with every CR, LF and CR LF turned into CR LF.
std::string NormaliseLineBreaks(std::string_view bytes);

}  // namespace vantiro
