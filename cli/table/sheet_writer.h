#pragma once
// A table written row by row, each cell with its kind, so that one code fills both the CSV file
// (where every cell is text) and the spreadsheet (where numbers are numbers, dates are dates and
// text is text).
#include <cstdint>
#include <string_view>

namespace vantiro::cli {

class SheetWriter {
 public:
  virtual ~SheetWriter() = default;

  // Column names, separated by commas (a name holds no comma, quote or break).
  virtual void Names(std::string_view commaSeparated) = 0;
  // A cell of the tool's own words (a column's value such as "sim" or "correto").
  virtual void Field(std::string_view utf8) = 0;
  // A cell of text from a person (a name, an age, a date as written, a file name).
  virtual void TextField(std::string_view utf8) = 0;
  virtual void Field(std::int64_t number) = 0;
  // A number as std::to_chars writes it (a decimal point); an empty text is an empty cell.
  virtual void Number(std::string_view decimal) = 0;
  // A date as YYYY-MM-DD, an hour as HH:MM:SS; an empty text is an empty cell.
  virtual void Date(std::string_view iso) = 0;
  virtual void Time(std::string_view iso) = 0;
  virtual void Empty() = 0;
  virtual void EndRow() = 0;
};

}  // namespace vantiro::cli
