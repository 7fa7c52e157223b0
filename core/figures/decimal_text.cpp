/*
 * Rounds numbers on their decimal digits instead of by binary arithmetic, so that a tie such as
 * 2.25 is seen as a tie. ShortestDecimal splits a value into digits and exponent, ScaledWhole cuts
 * and rounds the digits as a string, and DecimalText sets the point and sign. The other two
 * functions build on these steps.
 */
#include "figures/decimal_text.h"

#include <charconv>
#include <cmath>

namespace vantiro {
namespace {

// The shortest decimal that reads back as value: its digits d1 d2 ... and the exponent e of
// d1.d2... × 10^e, without the sign.
struct Tdecimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// value must be finite: "inf" and "nan" have no digits or exponent to split, so callers sort them
// out first.
Tdecimal ShortestDecimal(double value) {
  char text[64];
  const char* end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
  Tdecimal decimal;
  const char* at = text;
  if (*at == '-') {
    decimal.negative = true;
    ++at;
  }
  for (; at != end && *at != 'e'; ++at) {
    if (*at != '.') decimal.digits += *at;
  }
  if (at != end) {
    ++at;  // 'e'
    // from_chars takes a minus sign but refuses a plus.
    if (*at == '+') ++at;
    std::from_chars(at, end, decimal.exponent);
  }
  return decimal;
}

// The digits of |value| × 10^decimals rounded half away from zero to a whole number.
std::string ScaledWhole(const Tdecimal& decimal, int decimals) {
  // 2.25 with 1 decimal: exponent 0, count 2, whole "22", next '5', so "23".
  const int count = decimal.exponent + decimals + 1;  // digits before the point, once scaled
  const auto size = static_cast<int>(decimal.digits.size());
  std::string whole;
  char next = '0';
  if (count <= 0) {
    whole.assign(1, '0');
    // The scaled value is 0.d1d2..., so its first digit decides; 0.05 with 1 decimal becomes "1".
    // With count below 0 it is under 0.1 and rounds to 0.
    if (count == 0) next = decimal.digits[0];
  } else {
    whole = decimal.digits.substr(0, static_cast<std::size_t>(std::min(count, size)));
    whole.append(static_cast<std::size_t>(std::max(0, count - size)), '0');
    if (count < size) next = decimal.digits[static_cast<std::size_t>(count)];
  }
  if (next >= '5') {
    std::size_t i = whole.size();
    // The carry runs through trailing nines: "99" becomes "00", then "100", one digit longer.
    for (; i > 0 && whole[i - 1] == '9'; --i) whole[i - 1] = '0';
    if (i == 0) {
      whole.insert(whole.begin(), '1');
    } else {
      ++whole[i - 1];
    }
  }
  return whole;
}

}  // namespace

std::string DecimalText(double value, int decimals, char point) {
  if (!std::isfinite(value)) {
    char text[16];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
  }
  decimals = std::max(decimals, 0);
  const Tdecimal decimal = ShortestDecimal(value);
  std::string whole = ScaledWhole(decimal, decimals);
  // Leaves at least one digit before the point: 0.05 with 2 decimals is "5", padded to "005" for
  // "0.05".
  if (whole.size() < static_cast<std::size_t>(decimals) + 1) {
    whole.insert(0, static_cast<std::size_t>(decimals) + 1 - whole.size(), '0');
  }
  const bool zero = whole.find_first_not_of('0') == std::string::npos;
  std::string text = decimal.negative && !zero ? "-" : "";
  text.append(whole, 0, whole.size() - static_cast<std::size_t>(decimals));
  if (decimals > 0) {
    text += point;
    text.append(whole, whole.size() - static_cast<std::size_t>(decimals), std::string::npos);
  }
  return text;
}

std::string ShortDecimalText(double value, int decimals, char point) {
  std::string text = DecimalText(value, decimals, point);
  // Without a point the zeros belong to the whole number: 1240 must not shrink to 124.
  if (text.find(point) == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == point) text.pop_back();
  return text;
}

int DecimalsForFigures(double value, int figures) {
  if (!(value > 0.0) || !std::isfinite(value) || figures < 1) return 0;
  const Tdecimal decimal = ShortestDecimal(value);
  // Rounded to figures digits, the value can reach the next power of ten (9.996 to 10.0).
  int exponent = decimal.exponent;
  // The scaling leaves exactly figures digits unless a carry adds one: 9.996 to 3 figures gives
  // "1000", so the exponent rises to 1 and one decimal is left.
  if (ScaledWhole(decimal, figures - 1 - exponent).size() > static_cast<std::size_t>(figures)) {
    ++exponent;
  }
  return std::max(0, figures - 1 - exponent);
}

}  // namespace vantiro
