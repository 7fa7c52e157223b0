#pragma once
// The conversion of a protocol value line to a signed 32-bit integer: leading spaces (code 32
// only); then an optional sign and decimal digits within -2147483648..2147483647, or one of the
// prefixes "$", "x", "X", "0x", "0X" and hexadecimal digits up to FFFFFFFF taken as two's
// complement (no sign); nothing after the last digit.
#include <cstdint>
#include <optional>
#include <string_view>

namespace vantiro {

std::optional<std::int32_t> TryStrToInt(std::string_view text);

// As TryStrToInt; fails with "'<text>' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);

}  // namespace vantiro
