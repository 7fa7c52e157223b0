#pragma once
// A table read from a CSV file or a spreadsheet: its rows as the file numbers them (from 1, the
// header row first), each cell as text in UTF-8 and whether the file held it as a number.
#include <cstdint>
#include <string>
#include <vector>

namespace vantiro::cli {

struct SheetCell {
  std::string text;     // UTF-8; a number cell's value as an integer or decimal text
  bool number = false;  // a spreadsheet's number cell
};

struct SheetRow {
  std::int64_t row = 0;          // from 1, as a spreadsheet shows it
  std::vector<SheetCell> cells;  // by column, from A; missing cells at the end are empty
};

using SheetTable = std::vector<SheetRow>;

// "A", "B", ..., "Z", "AA": the name a spreadsheet gives to column index (from 0).
std::string ColumnLetters(std::size_t index);

}  // namespace vantiro::cli
