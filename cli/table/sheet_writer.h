#pragma once
// A table written row by row, each cell with its kind, so that one code fills both the CSV file
// (where every cell is text) and the spreadsheet (where numbers are numbers, dates are dates and
// text is text).
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantiro::cli {

class SheetWriter;

// Cells that many rows repeat (a session's values on each of its trials): gathered once, and
// written to each row as a writer chooses (the CSV writer writes the text it made of them once).
class RepeatedCells {
 public:
  void Field(std::string_view utf8) { cells_.emplace_back(Kind::kWord, utf8); }
  void TextField(std::string_view utf8) { cells_.emplace_back(Kind::kText, utf8); }
  void Field(std::int64_t number) { cells_.emplace_back(Kind::kInteger, std::to_string(number)); }
  void Date(std::string_view iso) { cells_.emplace_back(Kind::kDate, iso); }
  void Time(std::string_view iso) { cells_.emplace_back(Kind::kTime, iso); }

  // Writes the cells one by one.
  void WriteTo(SheetWriter& sheet) const;

  // What one writer made of the cells, for its next rows (the CSV writer's text).
  mutable std::string rendered;
  mutable bool isRendered = false;

 private:
  enum class Kind { kWord, kText, kInteger, kDate, kTime };
  std::vector<std::pair<Kind, std::string>> cells_;
};

class SheetWriter {
 public:
  virtual ~SheetWriter() = default;

  // The cells that rows repeat, in this row.
  virtual void Repeat(const RepeatedCells& cells) { cells.WriteTo(*this); }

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

// Writes every cell to each of several sheets (the CSV and the spreadsheet of one command).
class SheetCopies final : public SheetWriter {
 public:
  explicit SheetCopies(std::vector<SheetWriter*> sheets) : sheets_(std::move(sheets)) {}

  void Repeat(const RepeatedCells& cells) override {
    for (SheetWriter* s : sheets_) s->Repeat(cells);
  }
  void Names(std::string_view names) override { Each(&SheetWriter::Names, names); }
  void Field(std::string_view utf8) override {
    for (SheetWriter* s : sheets_) s->Field(utf8);
  }
  void TextField(std::string_view utf8) override { Each(&SheetWriter::TextField, utf8); }
  void Field(std::int64_t number) override {
    for (SheetWriter* s : sheets_) s->Field(number);
  }
  void Number(std::string_view decimal) override { Each(&SheetWriter::Number, decimal); }
  void Date(std::string_view iso) override { Each(&SheetWriter::Date, iso); }
  void Time(std::string_view iso) override { Each(&SheetWriter::Time, iso); }
  void Empty() override {
    for (SheetWriter* s : sheets_) s->Empty();
  }
  void EndRow() override {
    for (SheetWriter* s : sheets_) s->EndRow();
  }

 private:
  void Each(void (SheetWriter::*write)(std::string_view), std::string_view text) {
    for (SheetWriter* s : sheets_) (s->*write)(text);
  }
  std::vector<SheetWriter*> sheets_;
};

inline void RepeatedCells::WriteTo(SheetWriter& sheet) const {
  for (const auto& [kind, text] : cells_) {
    switch (kind) {
      case Kind::kWord: sheet.Field(text); break;
      case Kind::kText: sheet.TextField(text); break;
      case Kind::kInteger: sheet.Number(text); break;
      case Kind::kDate: sheet.Date(text); break;
      case Kind::kTime: sheet.Time(text); break;
    }
  }
}

}  // namespace vantiro::cli
