/*
 * Reads the regional date and time texts of a record into ISO form and settles them against the
 * timing file's moments. Pieces cuts a text into numbers and words, IsoDate and IsoTime decide
 * what each piece is, and Iso refuses days that do not exist. A result holds either the ISO text
 * or a doubt for the user, and neither when the text was empty. ReadIsoDates applies this to every
 * session and turns doubts into warnings.
 */
#include "records/iso_date.h"

#include <array>
#include <charconv>
#include <optional>
#include <vector>

#include "text/cp1252.h"

namespace vantiro::cli {
namespace {

struct Tpiece {
  bool number = false;
  std::string text;  // the digits, or the word in lower case, its dots left out
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// A letter of Windows-1252: ASCII letters and the accented ones from 0xC0 up.
bool IsLetter(char c) {
  // Where char is signed, accented letters are negative; the cast makes the comparison with 0xC0
  // work.
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0xC0;
}

// Numbers and words, in order; everything else separates them. A dot inside or after a word
// ("jan.", "p.m.") belongs to it and is dropped.
std::vector<Tpiece> Pieces(std::string_view text) {
  // A change from digit to letter also starts a new piece: "05Jan2026" gives "05", "jan", "2026",
  // and "8:05:31 p.m." ends in "pm". Only ASCII capitals are lowered; accented bytes stay as they
  // are.
  std::vector<Tpiece> pieces;
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (IsDigit(c)) {
      Tpiece piece{true, {}};
      while (at < text.size() && IsDigit(text[at])) piece.text += text[at++];
      pieces.push_back(std::move(piece));
    } else if (IsLetter(c)) {
      Tpiece piece{false, {}};
      while (at < text.size() && (IsLetter(text[at]) || text[at] == '.')) {
        const char l = text[at++];
        if (l == '.') continue;
        piece.text += (l >= 'A' && l <= 'Z') ? static_cast<char>(l - 'A' + 'a') : l;
      }
      pieces.push_back(std::move(piece));
    } else {
      ++at;
    }
  }
  return pieces;
}

// Expects digits alone. More than four give -1, which the range checks of dates refuse, and the
// limit rules out overflow.
int Value(const std::string& digits) {
  if (digits.size() > 4) return -1;
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// The month (1 to 12) a word names, by its first three letters, in Portuguese or English.
int MonthOfWord(const std::string& word) {
  static constexpr std::array<std::string_view, 12> kPortuguese = {
      "jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
  static constexpr std::array<std::string_view, 12> kEnglish = {
      "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
  if (word.size() < 3) return 0;
  // One pass serves both languages because no three letters name different months in them. What
  // follows is not checked: "janeiro" and "january" both give 1.
  const std::string_view start = std::string_view(word).substr(0, 3);
  for (int m = 0; m < 12; ++m) {
    if (start == kPortuguese[m] || start == kEnglish[m]) return m + 1;
  }
  return 0;
}

// The month must already be 1 to 12, as it indexes the table.
int DaysIn(int year, int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2028 and 2000 are leap years, 1900 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// The year a number of the date gives: two digits are of the 2000s, four as they stand.
int Year(const std::string& digits) {
  // "26" gives 2026. Any other length than two or four gives -1, which Iso refuses.
  if (digits.size() == 2) return 2000 + Value(digits);
  if (digits.size() == 4) return Value(digits);
  return -1;
}

std::string Digits(int value, int width) {
  std::string text = std::to_string(value);
  while (static_cast<int>(text.size()) < width) text.insert(text.begin(), '0');
  return text;
}

std::optional<std::string> Iso(int year, int month, int day) {
  // The order matters: the month's range is tested before DaysIn uses it as an index. The -1 of an
  // unreadable number fails here too.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysIn(year, month)) {
    return std::nullopt;
  }
  return Digits(year, 4) + "-" + Digits(month, 2) + "-" + Digits(day, 2);
}

// Doubts are UTF-8 while the record's texts are Windows-1252, so a quoted text is converted first.
std::string Quoted(std::string_view cp1252) { return "\"" + Cp1252ToUtf8(cp1252) + "\""; }

Tisotext Unread(std::string_view what, std::string_view cp1252, std::string_view column) {
  return {{},
          std::string(what) + " " + Quoted(cp1252) + " não está numa forma que o vantiro saiba "
          "ler; " + std::string(column) + " fica vazia"};
}

}  // namespace

Tisotext IsoDate(std::string_view cp1252, Tdateorder order) {
  // An empty text is no error: it gives no date and no doubt, and so no warning.
  if (cp1252.empty()) return {};
  const Tisotext unread = Unread("a data", cp1252, "data_iso");
  std::vector<std::string> numbers;
  int month = 0;
  for (const Tpiece& piece : Pieces(cp1252)) {
    if (piece.number) {
      numbers.push_back(piece.text);
    } else if (piece.text == "de" || piece.text == "of") {
      continue;
    } else if (const int named = MonthOfWord(piece.text); named != 0 && month == 0) {
      month = named;
    } else {
      return unread;
    }
  }
  std::optional<std::string> iso;
  if (month != 0) {
    // The day and the year around the month's name: the year is the number of four digits, or
    // else the last one.
    if (numbers.size() != 2) return unread;
    // "2026 jan 5" takes the first number as the year; "5 jan 26" takes the last, giving
    // 2026-01-05. With two numbers of four digits the day is too long and is refused below.
    const bool yearFirst = numbers[0].size() == 4 && numbers[1].size() <= 2;
    const std::string& year = yearFirst ? numbers[0] : numbers[1];
    const std::string& day = yearFirst ? numbers[1] : numbers[0];
    if (day.size() > 2) return unread;
    iso = Iso(Year(year), month, Value(day));
  } else {
    if (numbers.size() != 3) return unread;
    // Four digits in front mean year, month, day, whatever order was given.
    if (numbers[0].size() == 4) {
      if (numbers[1].size() > 2 || numbers[2].size() > 2) return unread;
      iso = Iso(Value(numbers[0]), Value(numbers[1]), Value(numbers[2]));
    } else {
      if (numbers[0].size() > 2 || numbers[1].size() > 2) return unread;
      const int year = Year(numbers[2]);
      const int a = Value(numbers[0]);
      const int b = Value(numbers[1]);
      // With an order given the numbers are never swapped to make them fit: 25/12/2026 read month
      // first has month 25 and gives a doubt, not the 25th of December.
      if (order != Tdateorder::kUnknown) {
        const bool dayFirst = order == Tdateorder::kDayFirst;
        iso = dayFirst ? Iso(year, b, a) : Iso(year, a, b);
        if (!iso) {
          return {{},
                  "a data " + Quoted(cp1252) + " não se lê como " +
                      (dayFirst ? "dia/mês/ano (--date-order dmy)" : "mês/dia/ano (--date-order mdy)") +
                      "; data_iso fica vazia"};
        }
        return {*iso, {}};
      }
      // Both readings are possible and differ, so neither is chosen: 05/01/2026 is reported with
      // 2026-01-05 and 2026-05-01. Equal numbers pass, as both readings give the same date.
      if (a <= 12 && b <= 12 && a != b) {
        const auto dayFirst = Iso(year, b, a);
        const auto monthFirst = Iso(year, a, b);
        // Fails for a zero or a year that cannot be read; the message below needs both dates.
        if (!dayFirst || !monthFirst) return unread;
        return {{},
                "a data " + Quoted(cp1252) + " pode ser dia/mês/ano (" + *dayFirst +
                    ") ou mês/dia/ano (" + *monthFirst +
                    "); data_iso fica vazia (--date-order dmy ou mdy diz qual)"};
      }
      // Here one number is above 12 or both are equal. 25/12/2026 has its day first and 12/25/26
      // its day second; if both are above 12, Iso refuses the month.
      iso = a > 12 ? Iso(year, b, a) : Iso(year, a, b);
    }
  }
  if (!iso) return unread;
  return {*iso, {}};
}

Tisotext IsoTime(std::string_view cp1252) {
  if (cp1252.empty()) return {};
  const Tisotext unread = Unread("a hora", cp1252, "hora_iso");
  std::vector<std::string> numbers;
  int half = 0;  // 1 before noon, 2 after, 0 a 24-hour time
  for (const Tpiece& piece : Pieces(cp1252)) {
    if (piece.number) {
      // The mark may stand before or after the numbers, but only once.
      numbers.push_back(piece.text);
    } else if ((piece.text == "am" || piece.text == "pm") && half == 0) {
      half = piece.text == "am" ? 1 : 2;
    } else {
      return unread;
    }
  }
  // The hour may have one digit; minutes and seconds need exactly two.
  if (numbers.size() != 3 || numbers[0].size() > 2 || numbers[1].size() != 2 ||
      numbers[2].size() != 2) {
    return unread;
  }
  int hour = Value(numbers[0]);
  const int minute = Value(numbers[1]);
  const int second = Value(numbers[2]);
  if (minute > 59 || second > 59) return unread;
  if (half == 0) {
    if (hour > 23) return unread;
  } else {
    if (hour < 1 || hour > 12) return unread;
    // The remainder turns 12 into 0 before the afternoon is added: 12 AM gives 0, 12 PM gives 12
    // and 8 PM gives 20.
    hour = hour % 12 + (half == 2 ? 12 : 0);
  }
  return {Digits(hour, 2) + ":" + Digits(minute, 2) + ":" + Digits(second, 2), {}};
}

bool IsIsoMoment(std::string_view text) {
  static constexpr std::string_view kForm = "dddd-dd-ddTdd:dd:dd";
  if (text.size() != kForm.size()) return false;
  for (std::size_t at = 0; at < kForm.size(); ++at) {
    // In the form, d stands for any digit and every other character for itself. Once this passes,
    // the fields below hold digits only.
    if (kForm[at] == 'd' ? !IsDigit(text[at]) : text[at] != kForm[at]) return false;
  }
  const auto number = [&](std::size_t at, std::size_t width) {
    return Value(std::string(text.substr(at, width)));
  };
  return Iso(number(0, 4), number(5, 2), number(8, 2)).has_value() && number(11, 2) <= 23 &&
         number(14, 2) <= 59 && number(17, 2) <= 59;
}

void ReadIsoDates(Trecordfile& record, Tdateorder order, const std::vector<std::string>& starts,
                  std::vector<Trecordwarning>& warnings) {
  for (std::size_t s = 0; s < record.sessions.size(); ++s) {
    Tsessionheader& header = record.sessions[s].header;
    const Tisotext date = IsoDate(header.date, order);
    const Tisotext time = IsoTime(header.time);
    // The list may be shorter than the sessions or hold empty entries; those sessions use the
    // record's own texts.
    if (s < starts.size() && !starts[s].empty()) {
      const std::string& start = starts[s];
      // Both are the same moment, written at once: where the record's texts read otherwise, the
      // two files are not of one session, or the order given is not the records'.
      if ((!date.iso.empty() && date.iso != start.substr(0, 10)) ||
          (!time.iso.empty() && time.iso != start.substr(11))) {
        std::string doubt = "o registro diz que a sessão começou em " +
                            Quoted(header.date + ", " + header.time);
        if (order != Tdateorder::kUnknown) {
          doubt += order == Tdateorder::kDayFirst ? " (lido com --date-order dmy)"
                                                  : " (lido com --date-order mdy)";
        }
        doubt += " e o arquivo de tempos, em " + start + "; data_iso e hora_iso ficam vazias";
        warnings.push_back({header.startLine, doubt});
        // Cleared so that no earlier value stays beside the warning.
        header.isoDate.clear();
        header.isoTime.clear();
        continue;
      }
      // The timing file settles the moment, so doubts about the record's texts are dropped without
      // a warning.
      header.isoDate = start.substr(0, 10);
      header.isoTime = start.substr(11);
      continue;
    }
    header.isoDate = date.iso;
    header.isoTime = time.iso;
    for (const Tisotext* read : {&date, &time}) {
      if (!read->doubt.empty()) warnings.push_back({header.startLine, read->doubt});
    }
  }
}

}  // namespace vantiro::cli
