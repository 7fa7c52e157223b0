#include "report/session_order.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace vantiro::cli {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A Windows-1252 letter as a lower-case letter without its accent; other bytes as they are.
unsigned char Folded(char byte) {
  const auto c = static_cast<unsigned char>(byte);
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c - 'A' + 'a');
  if (c < 0x80) return c;
  if (c == 0xFF) return 'y';
  // 0xC0 to 0xFF, upper and lower case alike.
  static constexpr std::string_view kLatin = "aaaaaaaceeeeiiiidnooooo*ouuuuyts";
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
  if (i < a.size() || k < b.size()) return i < a.size() ? 1 : -1;
  return 0;
}

namespace {

// The numbers and the words of a date or time text, in order.
struct Tparts {
  std::vector<std::string> numbers;
  std::vector<std::string> words;  // folded
  std::optional<int> month;        // from a month's name
};

Tparts PartsOf(std::string_view text) {
  static constexpr std::array<std::array<std::string_view, 2>, 12> kMonths = {{
      {"jan", "jan"}, {"fev", "feb"}, {"mar", "mar"}, {"abr", "apr"}, {"mai", "may"},
      {"jun", "jun"}, {"jul", "jul"}, {"ago", "aug"}, {"set", "sep"}, {"out", "oct"},
      {"nov", "nov"}, {"dez", "dec"},
  }};
  Tparts parts;
  for (std::size_t i = 0; i < text.size();) {
    std::string run;
    if (IsDigit(text[i])) {
      for (; i < text.size() && IsDigit(text[i]); ++i) run += text[i];
      parts.numbers.push_back(run);
      continue;
    }
    for (; i < text.size() && !IsDigit(text[i]); ++i) {
      const unsigned char c = Folded(text[i]);
      if (c >= 'a' && c <= 'z') {
        run += static_cast<char>(c);
      } else if (!run.empty()) {
        break;
      }
    }
    if (run.empty()) continue;
    for (std::size_t m = 0; m < kMonths.size() && !parts.month; ++m) {
      for (const std::string_view name : kMonths[m]) {
        if (run.starts_with(name)) parts.month = static_cast<int>(m) + 1;
      }
    }
    parts.words.push_back(run);
  }
  return parts;
}

int Value(const std::string& digits) {
  int value = 0;
  for (const char c : digits.substr(0, 9)) value = value * 10 + (c - '0');
  return value;
}

int Year(const std::string& digits) {
  const int year = Value(digits);
  return digits.size() <= 2 ? 2000 + year : year;
}

using Tdate = std::tuple<int, int, int>;  // year, month, day

// The date, with the day first or the month first where the text alone does not tell.
std::optional<Tdate> DateOf(const std::string& text, bool monthFirst) {
  const Tparts parts = PartsOf(text);
  const std::vector<std::string>& n = parts.numbers;
  if (parts.month && n.size() >= 2) {
    const bool yearFirst = n[0].size() == 4;
    return Tdate{Year(yearFirst ? n[0] : n[1]), *parts.month, Value(yearFirst ? n[1] : n[0])};
  }
  if (n.size() < 3) return std::nullopt;
  if (n[0].size() == 4) return Tdate{Value(n[0]), Value(n[1]), Value(n[2])};
  return monthFirst ? Tdate{Year(n[2]), Value(n[0]), Value(n[1])}
                    : Tdate{Year(n[2]), Value(n[1]), Value(n[0])};
}

// Some numeric date has the day second: the form writes the month first.
bool MonthFirst(const std::vector<Treportedsession>& sessions) {
  for (const Treportedsession& s : sessions) {
    const Tparts parts = PartsOf(s.analysis.header.date);
    if (!parts.month && parts.numbers.size() >= 3 && parts.numbers[0].size() != 4 &&
        Value(parts.numbers[1]) > 12) {
      return true;
    }
  }
  return false;
}

// Seconds since midnight.
std::optional<int> TimeOf(const std::string& text) {
  const Tparts parts = PartsOf(text);
  if (parts.numbers.size() < 2) return std::nullopt;
  int hour = Value(parts.numbers[0]);
  const int minute = Value(parts.numbers[1]);
  const int second = parts.numbers.size() > 2 ? Value(parts.numbers[2]) : 0;
  for (const std::string& word : parts.words) {
    if (word == "pm" || word == "p") hour = hour % 12 + 12;
    if (word == "am" || word == "a") hour = hour % 12;
  }
  return (hour * 60 + minute) * 60 + second;
}

struct Tsortkey {
  std::size_t index = 0;  // in the sessions given
  std::optional<Tdate> date;
  std::optional<int> time;
};

// Known before unknown, then by value.
template <typename T>
int CompareKnown(const std::optional<T>& a, const std::optional<T>& b) {
  if (a.has_value() != b.has_value()) return a.has_value() ? -1 : 1;
  if (!a || *a == *b) return 0;
  return *a < *b ? -1 : 1;
}

}  // namespace

int CompareParticipants(std::string_view a, std::string_view b) {
  if (const int order = CompareNames(a, b); order != 0) return order;
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

void SortSessions(std::vector<Treportedsession>& sessions) {
  const bool monthFirst = MonthFirst(sessions);
  std::vector<Tsortkey> keys;
  keys.reserve(sessions.size());
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    const Tsessionheader& header = sessions[i].analysis.header;
    keys.push_back({i, DateOf(header.date, monthFirst), TimeOf(header.time)});
  }
  std::stable_sort(keys.begin(), keys.end(), [&](const Tsortkey& a, const Tsortkey& b) {
    if (const int order = CompareParticipants(sessions[a.index].analysis.header.participant,
                                              sessions[b.index].analysis.header.participant);
        order != 0) {
      return order < 0;
    }
    if (const int order = CompareKnown(a.date, b.date); order != 0) return order < 0;
    return CompareKnown(a.time, b.time) < 0;
  });
  std::vector<Treportedsession> sorted;
  sorted.reserve(sessions.size());
  for (const Tsortkey& key : keys) sorted.push_back(std::move(sessions[key.index]));
  sessions = std::move(sorted);
}

}  // namespace vantiro::cli
