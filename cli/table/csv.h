#pragma once
// CSV as RFC 4180 writes it: fields separated by commas, a field quoted when it holds a comma, a
// double quote, CR or LF (its double quotes doubled), CR LF after every row. The text is UTF-8
// without a byte-order mark. Rows are gathered in a buffer and reach the stream in large pieces.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "table/sheet_writer.h"
#include "text/csv_field.h"

namespace vantiro::cli {

using ::vantiro::AppendCsvField;

// Appends a field of text that comes from a person (a name, an age, a date, a file name), as
// AppendCsvField does; but text that a spreadsheet would take for a formula, starting with "=",
// "+", "-", "@", a tab or a carriage return, gets an apostrophe in front, so that the spreadsheet
// shows it as text and evaluates nothing. A plain number ("-3", "+2,5") stays as it is.
void AppendCsvText(std::string& text, std::string_view utf8);

class Tcsvwriter final : public SheetWriter {
 public:
  explicit Tcsvwriter(std::ostream& out);
  Tcsvwriter(const Tcsvwriter&) = delete;
  Tcsvwriter& operator=(const Tcsvwriter&) = delete;
  ~Tcsvwriter() override;

  // Writes the cells' CSV text, made at their first row and kept in cells for the next ones.
  void Repeat(const RepeatedCells& cells) override;
  void Names(std::string_view commaSeparated) override { Fields(commaSeparated); }
  // A field the tool's own words fill (a column's value such as "sim" or "correto").
  void Field(std::string_view utf8) override;
  // A field of text from a person, as AppendCsvText writes it.
  void TextField(std::string_view utf8) override;
  void Field(std::int64_t number) override;
  void Number(std::string_view decimal) override { Fields(decimal); }
  void Date(std::string_view iso) override { Fields(iso); }
  void Time(std::string_view iso) override { Fields(iso); }
  void Empty() override { Fields({}); }
  // One or more fields already in CSV form, such as AppendCsvField makes and joined by commas.
  void Fields(std::string_view csv);
  void EndRow() override;
  // Hands what is buffered to the stream.
  void Flush();

 private:
  void Separate();

  std::ostream& out_;
  std::string buffer_;
  bool rowStarted_ = false;
};

}  // namespace vantiro::cli
