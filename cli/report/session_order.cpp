/*
 * Orders sessions through a chain of three-way comparisons, each consulted only when the one
 * before it finds a tie: participant name, exact bytes of the name, ISO date, ISO time. Names are
 * walked once from the left, with runs of digits compared as numbers and other bytes after
 * folding. Whatever still ties is left to the stable sort, which keeps the incoming order.
 */
#include "report/session_order.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace vantiro::cli {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A Windows-1252 letter as a lower-case letter without its accent; other bytes as they are.
unsigned char Folded(char byte) {
  const auto c = static_cast<unsigned char>(byte);
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c - 'A' + 'a');
  if (c < 0x80) return c;
  // Handled before the table, where 0xFF would share the entry of 0xDF and become 's'.
  if (c == 0xFF) return 'y';
  // 0xC0 to 0xFF, upper and lower case alike.
  static constexpr std::string_view kLatin = "aaaaaaaceeeeiiiidnooooo*ouuuuyts";
  // The two halves of the range lie 0x20 apart and share one table: 0xC9 and 0xE9 both give index
  // 9, an 'e'.
  if (c >= 0xC0) return static_cast<unsigned char>(kLatin[(c - 0xC0) % 0x20]);
  switch (c) {
    case 0x8A:
    case 0x9A:
      return 's';
    case 0x8E:
    case 0x9E:
      return 'z';
    case 0x9F:
      return 'y';
    default:
      return c;
  }
}

}  // namespace

int CompareNames(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t k = 0;
  while (i < a.size() && k < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[k])) {
      std::size_t ia = i;
      std::size_t kb = k;
      while (ia < a.size() && IsDigit(a[ia])) ++ia;
      while (kb < b.size() && IsDigit(b[kb])) ++kb;
      std::string_view x = a.substr(i, ia - i);
      std::string_view y = b.substr(k, kb - k);
      // Without leading zeros, the longer run is the larger number, so no conversion is needed and
      // no length can overflow: "9" against "012" compares lengths 1 and 2. A run of zeros only
      // finds no other digit, and min turns that npos into the full size, leaving an empty view
      // that sorts below any other number.
      x.remove_prefix(std::min(x.find_first_not_of('0'), x.size()));
      y.remove_prefix(std::min(y.find_first_not_of('0'), y.size()));
      if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
      if (const int order = x.compare(y); order != 0) return order;
      i = ia;
      k = kb;
      continue;
    }
    const unsigned char x = Folded(a[i]);
    const unsigned char y = Folded(b[k]);
    if (x != y) return x < y ? -1 : 1;
    ++i;
    ++k;
  }
  // One name has run out while all before it matched, so the shorter goes first: "Ana" before "Ana
  // B".
  if (i < a.size() || k < b.size()) return i < a.size() ? 1 : -1;
  return 0;
}

namespace {

// Known before unknown (empty), then by value: ISO dates and times sort as their texts do.
int CompareKnown(const std::string& a, const std::string& b) {
  if (a.empty() != b.empty()) return a.empty() ? 1 : -1;
  if (a == b) return 0;
  return a < b ? -1 : 1;
}

}  // namespace

int CompareParticipants(std::string_view a, std::string_view b) {
  if (const int order = CompareNames(a, b); order != 0) return order;
  // "P1" and "P01" tie as names, then '0' is below '1', so "P01" goes first.
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

void SortSessions(std::vector<Treportedsession>& sessions) {
  std::stable_sort(sessions.begin(), sessions.end(),
                   [](const Treportedsession& a, const Treportedsession& b) {
                     const Tsessionheader& x = a.analysis.header;
                     const Tsessionheader& y = b.analysis.header;
                     if (const int order = CompareParticipants(x.participant, y.participant);
                         order != 0) {
                       return order < 0;
                     }
                     if (const int order = CompareKnown(x.isoDate, y.isoDate); order != 0) {
                       return order < 0;
                     }
                     // Sessions of no sure date keep their order: a time alone tells nothing.
                     if (x.isoDate.empty()) return false;
                     // On the same date, a session without a known time goes after those that have
                     // one.
                     return CompareKnown(x.isoTime, y.isoTime) < 0;
                   });
}

}  // namespace vantiro::cli
