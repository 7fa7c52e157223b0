#pragma once
// How file bytes, paths and messages are shown in UTF-8 text for a person to read (the command-line
// tool's output, the findings of the protocol checker): never a raw control character, never a
// line of unbounded length.
#include <cstddef>
#include <string>
#include <string_view>

namespace vantiro {

// How many characters of a protocol text are shown before it is cut with "…".
inline constexpr std::size_t kShownCharacters = 60;

// UTF-8 text with every control character written as \xNN (two upper-case hexadecimal digits):
// the C0 controls below 0x20, DEL (0x7F) and the C1 controls U+0080..U+009F, which stand for the
// five bytes that Windows-1252 leaves undefined. Everything else, broken sequences included, is
// kept as it is.
std::string EscapeControls(std::string_view utf8);

// A protocol text (Windows-1252 bytes) as shown between quotes: decoded to UTF-8, escaped, and cut
// after kShownCharacters characters with "…" when it is longer.
std::string ShownText(std::string_view bytes);

// The text tobrin's error box shows for an integer line that fails the integer rule, e.g.
// "'5 ' is not a valid integer value." (the core's own message), shown as ShownText shows the
// line within it.
std::string ShownIntegerError(std::string_view lineBytes);

// How many characters of a message are shown at most: a message quoting a long line keeps its
// start and its end, with "…" where the middle was.
inline constexpr std::size_t kShownMessageCharacters = 200;

// A message (UTF-8) as shown on the terminal: escaped, and cut in the middle when it is longer
// than kShownMessageCharacters characters.
std::string ShownMessage(std::string_view utf8);

}  // namespace vantiro
