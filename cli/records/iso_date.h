#pragma once
// The date and time of a session's start in ISO form: YYYY-MM-DD and HH:MM:SS (24-hour). They come
// from the session's inicio_sessao row in the timing file beside the record, which tobrin writes
// as AAAA-MM-DDTHH:MM:SS, and otherwise from the record's start line, written in the system's
// regional form. A text is read only when it can be read one way alone: "05/01/2026" may be the
// 5th of January or the 1st of May, and gives no date.
#include <string>
#include <string_view>
#include <vector>

#include "records/record_file.h"

namespace vantiro::cli {

// The order of day and month in a date of three numbers, as the computer that ran the sessions
// writes it: unknown, or known from the command line (--date-order).
enum class Tdateorder { kUnknown, kDayFirst, kMonthFirst };

struct Tisotext {
  std::string iso;    // the ISO form; empty when the text cannot be read for sure
  std::string doubt;  // why not, in Portuguese (UTF-8); empty when read or when the text is empty
};

// Dates with the year first (2026-01-05), with a month's name or its abbreviation in Portuguese
// or English (5 Jan 2026, 5 de jan. de 2026, Jan 5, 2026), or of three numbers with the year last
// where the day is above 12 or equals the month (25/12/2026, 12/25/26, 03/03/2026). A year of two
// digits is of the 2000s. With an order given, a date of three numbers reads in that order, and one
// that cannot (a month above 12) gives no date.
Tisotext IsoDate(std::string_view cp1252, Tdateorder order = Tdateorder::kUnknown);

// Hours, minutes and seconds after a separator, 24-hour or 12-hour with AM or PM (a.m., p.m.)
// before or after: 10:05:31, 8:05:31 PM, 08.05.31.
Tisotext IsoTime(std::string_view cp1252);

// Whether text is a date and time AAAA-MM-DDTHH:MM:SS that exists (2026-02-29T10:00:00 does not).
bool IsIsoMoment(std::string_view text);

// Fills the ISO date and time of each session's header: from starts, where it holds the session's
// moment (one entry for each session of the record, AAAA-MM-DDTHH:MM:SS or empty, as the timing
// file gives them), and otherwise from the record's texts, warning at the session's start line of
// a date or a time that gives none. Where the record's texts read as another moment than the
// timing file's (in the order given), both are warned of and the session has neither.
void ReadIsoDates(Trecordfile& record, Tdateorder order, const std::vector<std::string>& starts,
                  std::vector<Trecordwarning>& warnings);

}  // namespace vantiro::cli
