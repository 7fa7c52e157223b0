/*
 * Turns bytes and messages into printable text. Protocol bytes are cut before decoding, while one
 * byte is still one character, so escapes can make the result longer than the limit; messages are
 * escaped first, so each \xNN counts as four characters towards theirs.
 */
#include "text/shown_text.h"

#include <vector>

#include "failure.h"
#include "text/cp1252.h"

namespace vantiro {
namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // "…"

void AppendHexEscape(std::string& out, unsigned value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  out += "\\x";
  out += kDigits[(value >> 4) & 0xF];
  out += kDigits[value & 0xF];
}

bool IsC0OrDel(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace

std::string EscapeControls(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (IsC0OrDel(c)) {
      AppendHexEscape(out, c);
    } else if (c == 0xC2 && i + 1 < utf8.size() &&
               static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
      // The lead byte C2 is dropped: C2 81 is shown as \x81, the number of the Windows-1252 byte.
      AppendHexEscape(out, static_cast<unsigned char>(utf8[i + 1]));  // U+0080..U+009F
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string ShownText(std::string_view bytes) {
  const bool cut = bytes.size() > kShownCharacters;
  std::string shown = EscapeControls(Cp1252ToUtf8(cut ? bytes.substr(0, kShownCharacters) : bytes));
  if (cut) shown += kEllipsis;
  return shown;
}

std::string ShownIntegerError(std::string_view lineBytes) {
  const bool cut = lineBytes.size() > kShownCharacters;
  // The core forms the message; a long line is given to it cut, and "…" goes where the cut is.
  std::string message = EscapeControls(ErrorBoxText(
      NotValidInteger(cut ? lineBytes.substr(0, kShownCharacters) : lineBytes).Message()));
  if (cut) {
    constexpr std::string_view kTail = "' is not a valid integer value";
    // Searched from the end because the quoted line may itself contain these words; when the tail
    // is not found, the message goes out without the mark.
    const std::size_t at = message.rfind(kTail);
    if (at != std::string::npos) message.insert(at, kEllipsis);
  }
  return message;
}

std::string ShownMessage(std::string_view utf8) {
  const std::string escaped = EscapeControls(utf8);
  // Cut at character boundaries: a UTF-8 continuation byte never starts a kept part.
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if ((static_cast<unsigned char>(escaped[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  if (starts.size() <= kShownMessageCharacters) return escaped;
  const std::size_t half = kShownMessageCharacters / 2;
  // With 250 characters, half is 100: characters 0 to 99 and 150 to 249 stay, and the 50 between
  // them give way to the ellipsis.
  return escaped.substr(0, starts[half]) + std::string(kEllipsis) +
         escaped.substr(starts[starts.size() - half]);
}

}  // namespace vantiro
