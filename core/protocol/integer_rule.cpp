/*
 * Reads a signed 32-bit integer from text, hexadecimal or decimal. TryStrToInt skips leading
 * spaces and lets the prefix choose the parser; each parser must consume the whole rest, so a
 * trailing space is refused. StrToInt takes the same path and turns a refusal into an exception.
 */
#include "protocol/integer_rule.h"

#include "failure.h"

namespace vantiro {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Hexadecimal digits up to FFFFFFFF, taken as two's complement; nothing after them.
std::optional<std::int32_t> Hexadecimal(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(d);
    // Checked after each digit, so value stays far below the 64-bit limit however long the text
    // is.
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  // "$FFFFFFFF" gives -1 and "$80000000" gives -2147483648.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// An optional sign and decimal digits within the 32-bit range; nothing after them.
std::optional<std::int32_t> Decimal(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // The negative side reaches one further: "-2147483648" is taken, "2147483648" refused.
  const std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > limit) return std::nullopt;
  }
  // Negated as unsigned, because 2147483648 does not fit an int32_t: 0 - 0x80000000 wraps to
  // 0x80000000, which converts to -2147483648.
  return static_cast<std::int32_t>(negative ? 0 - static_cast<std::uint32_t>(value)
                                            : static_cast<std::uint32_t>(value));
}

}  // namespace

std::optional<std::int32_t> TryStrToInt(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  if (text.front() == '$' || text.front() == 'x' || text.front() == 'X') {
    return Hexadecimal(text.substr(1));
  }
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    return Hexadecimal(text.substr(2));
  }
  // A sign before a hexadecimal prefix ends up here, so "-$10" is refused at the "$".
  return Decimal(text);
}

std::int32_t StrToInt(std::string_view text) {
  if (const auto value = TryStrToInt(text)) return *value;
  throw NotValidInteger(text);
}

}  // namespace vantiro
