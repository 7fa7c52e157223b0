// The integer rule and the flag rule on any line. The integer rule is held against a second
// reading of its definition built on the standard library's number parser; the failure text is
// the one the error box shows; both rules give the same answer read through a protocol block.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "failure.h"
#include "protocol/flag_rule.h"
#include "protocol/integer_rule.h"
#include "protocol/protocol.h"
#include "protocol/text_line_store.h"
#include "support/fuzz_check.h"
#include "text/cp1252.h"

namespace vantiro {
namespace {

bool AllOf(std::string_view text, bool (*digit)(char)) {
  for (const char c : text) {
    if (!digit(c)) return false;
  }
  return !text.empty();
}
bool IsDecimal(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDecimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Digits in base up to limit, all of them consumed; nothing when the value is larger.
std::optional<std::uint64_t> Parsed(std::string_view digits, int base, std::uint64_t limit) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  if (error != std::errc() || end != digits.data() + digits.size() || value > limit) {
    return std::nullopt;
  }
  return value;
}

// The rule as written: leading spaces; a sign and decimal digits in the 32-bit range, or "$",
// "x", "X", "0x", "0X" and hexadecimal digits up to FFFFFFFF as two's complement.
std::optional<std::int32_t> ByDefinition(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  std::string_view hex;
  if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
    hex = text.substr(1);
  } else if (text.starts_with("0x") || text.starts_with("0X")) {
    hex = text.substr(2);
  } else {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    if (!AllOf(text, IsDecimal)) return std::nullopt;
    const auto value = Parsed(text, 10, negative ? 2147483648ull : 2147483647ull);
    if (!value) return std::nullopt;
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(*value)
                                              : static_cast<std::int64_t>(*value));
  }
  if (!AllOf(hex, IsHex)) return std::nullopt;
  const auto value = Parsed(hex, 16, 0xFFFFFFFFull);
  if (!value) return std::nullopt;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));
}

void CheckIntegerRule(std::string_view line) {
  const std::optional<std::int32_t> value = TryStrToInt(line);
  FUZZ_REQUIRE(value == ByDefinition(line));
  try {
    const std::int32_t converted = StrToInt(line);
    FUZZ_REQUIRE(value && converted == *value);
  } catch (const Failure& failure) {
    FUZZ_REQUIRE(!value);
    FUZZ_REQUIRE(failure.Message() == "'" + Cp1252ToUtf8(line) + "' is not a valid integer value");
  }
  // A value written out in decimal and in hexadecimal reads back as itself.
  if (value) {
    FUZZ_REQUIRE(TryStrToInt(std::to_string(*value)) == value);
    char hex[16];
    const auto end = std::to_chars(hex, hex + sizeof hex, static_cast<std::uint32_t>(*value), 16).ptr;
    std::string dollar = "$";
    dollar.append(hex, end);
    FUZZ_REQUIRE(TryStrToInt(dollar) == value);
  }
}

// The line in every place of a block: as each flag, and as each delay.
void CheckThroughBlock(std::string_view line) {
  if (line.find_first_of("\r\n") != std::string_view::npos) return;  // not one line
  const std::string text(line);
  const std::optional<std::int32_t> value = TryStrToInt(line);
  for (std::size_t place = 0; place < kBlockValues; ++place) {
    Tblocktexts texts = {"nao", "nao", "1", "2", "3", "nao", "nao"};
    texts[place] = text;
    TextLineStore store;
    Tprotocol protocol(store);
    protocol.AppendBlock(1, texts);
    const bool delay = place >= 2 && place <= 4;
    try {
      const Ttrialblock block = protocol.ReadBlock(1);
      FUZZ_REQUIRE(!delay || value);
      const bool flags[] = {block.mostrafixo, block.mostraaju, false, false, false,
                            block.resetat, block.encerra};
      const std::int32_t delays[] = {block.af1, block.af2, block.ajubase};
      for (std::size_t k = 0; k < kBlockValues; ++k) {
        if (k >= 2 && k <= 4) {
          const std::int32_t own = static_cast<std::int32_t>(k - 1);
          FUZZ_REQUIRE(delays[k - 2] == (k == place ? *value : own));
        } else {
          FUZZ_REQUIRE(flags[k] == (k == place && line == "sim"));
        }
      }
    } catch (const Failure& failure) {
      FUZZ_REQUIRE(delay && !value);
      FUZZ_REQUIRE(failure.Message() == NotValidInteger(line).Message());
    }
  }
  FUZZ_REQUIRE(IsFlagSet(line) == (line == "sim"));
}

}  // namespace
}  // namespace vantiro

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  vantiro::CheckIntegerRule(line);
  vantiro::CheckThroughBlock(line);
  return 0;
}
