/*
 * Builds the workbook cell by cell at a cursor (row and column) held in Book, which the write
 * methods move right and EndRow moves down. Failures while writing cells are not thrown at once:
 * Book remembers them and Save reports them. Since the library works in constant memory, a
 * finished row cannot be revisited, so cells must come in row order. Save closes the workbook and
 * must be the last call. Without the library, the second half supplies a class whose constructor
 * throws.
 */
#include "table/xlsx_sheet.h"

#include "failure.h"

#if VANTIRO_WITH_XLSX

#include <xlsxwriter.h>

#include <charconv>
#include <string>

#include "files/file_write.h"
#include "files/private_folder.h"

namespace vantiro::cli {

const bool kXlsxBuiltIn = true;

namespace {

// The most rows and the longest text of a cell that a worksheet holds.
constexpr std::uint32_t kMostRows = LXW_ROW_MAX;
constexpr std::size_t kLongestText = 32767;  // characters

// Reads a fixed slice as a number: Digits("2024-03-07", 5, 2) gives 3. A slice that does not start
// with a digit or minus sign leaves 0. The slice must lie within text.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  std::from_chars(text.data() + at, text.data() + at + count, value);
  return value;
}

}  // namespace

// The workbook is written by the library into a folder of the user's own (it writes its parts and
// the workbook to files it names), then handed on whole.
struct XlsxSheet::Book {
  // Declared first because path and temporaries are initialized from it, and destroyed last, after
  // ~Book has closed the workbook inside it.
  PrivateFolder folder;
  std::string path = folder.Path() + "/planilha.xlsx";
  std::string temporaries = folder.Path();
  lxw_workbook* workbook = nullptr;
  lxw_worksheet* sheet = nullptr;
  lxw_format* names = nullptr;
  lxw_format* date = nullptr;
  lxw_format* time = nullptr;
  lxw_row_t row = 0;
  lxw_col_t column = 0;
  // The first failed cell write; later ones do not replace it.
  lxw_error error = LXW_NO_ERROR;
  bool tooManyRows = false;
  bool tooLongText = false;

  ~Book() {
    // Null after Save, which has closed the workbook itself, so it is not closed twice.
    if (workbook != nullptr) {
      // Closing writes the file, which goes with the folder.
      workbook_close(workbook);
    }
  }

  // The cell at hand takes the result of its write; the next cell is to its right.
  void Took(lxw_error result) {
    // The column moves on even after a failure, so that the following cells keep their places.
    if (result != LXW_NO_ERROR && error == LXW_NO_ERROR) error = result;
    ++column;
  }

  // Rows count from 0, so row kMostRows - 1 is the last that fits. On refusal it moves the column
  // itself, and the caller just returns.
  bool RowFits() {
    if (row < kMostRows) return true;
    tooManyRows = true;
    ++column;
    return false;
  }

  void Text(std::string_view utf8, lxw_format* format = nullptr) {
    if (utf8.empty()) {
      ++column;
      return;
    }
    if (!RowFits()) return;
    std::size_t characters = 0;
    // Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx): "ação" has 6
    // bytes but counts 4.
    for (const char c : utf8) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (characters > kLongestText) {
      tooLongText = true;
      ++column;
      return;
    }
    // The library needs a terminated string, which a string_view does not promise.
    const std::string text(utf8);
    Took(worksheet_write_string(sheet, row, column, text.c_str(), format));
  }

  void Moment(const lxw_datetime& moment, lxw_format* format) {
    if (!RowFits()) return;
    lxw_datetime copy = moment;
    Took(worksheet_write_datetime(sheet, row, column, &copy, format));
  }
};

XlsxSheet::XlsxSheet(std::string_view sheetName) : book_(std::make_unique<Book>()) {
  lxw_workbook_options options = {};
  // Rows go to the file as they come, so that a long table takes little memory.
  options.constant_memory = LXW_TRUE;
  // The option takes a non-const char*, hence a string of Book's own.
  options.tmpdir = book_->temporaries.data();
  options.use_zip64 = LXW_TRUE;
  book_->workbook = workbook_new_opt(book_->path.c_str(), &options);
  if (book_->workbook == nullptr) throw CannotCreateFile(book_->path);
  const std::string name(sheetName);
  book_->sheet = workbook_add_worksheet(book_->workbook, name.c_str());
  book_->names = workbook_add_format(book_->workbook);
  book_->date = workbook_add_format(book_->workbook);
  book_->time = workbook_add_format(book_->workbook);
  // If this throws, book_ is already built, so its destructor closes the workbook and removes the
  // folder.
  if (book_->sheet == nullptr || book_->names == nullptr || book_->date == nullptr ||
      book_->time == nullptr) {
    throw CannotCreateFile(book_->path);
  }
  format_set_bold(book_->names);
  format_set_num_format(book_->date, "yyyy-mm-dd");
  format_set_num_format(book_->time, "hh:mm:ss");
  worksheet_freeze_panes(book_->sheet, 1, 0);
}

// Defined here, where Book is complete, as the unique_ptr needs in order to delete it.
XlsxSheet::~XlsxSheet() = default;

void XlsxSheet::Names(std::string_view commaSeparated) {
  std::size_t start = 0;
  while (start <= commaSeparated.size()) {
    // Without a further comma the name runs to the end, and start then passes the size and ends
    // the loop: for "a,b" it goes 0, 2, 4.
    const std::size_t comma = std::min(commaSeparated.find(',', start), commaSeparated.size());
    book_->Text(commaSeparated.substr(start, comma - start), book_->names);
    start = comma + 1;
  }
}

void XlsxSheet::Field(std::string_view utf8) { book_->Text(utf8); }

void XlsxSheet::TextField(std::string_view utf8) { book_->Text(utf8); }

void XlsxSheet::Field(std::int64_t number) {
  // The number is stored as a double, exact for whole numbers up to 2^53.
  if (!book_->RowFits()) return;
  book_->Took(worksheet_write_number(book_->sheet, book_->row, book_->column,
                                     static_cast<double>(number), nullptr));
}

void XlsxSheet::Number(std::string_view decimal) {
  double value = 0;
  const auto [end, error] = std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
  // The whole text must be a number: "12.5" is written, while "12,5" stops at the comma and leaves
  // an empty cell.
  if (decimal.empty() || error != std::errc() || end != decimal.data() + decimal.size()) {
    Empty();
    return;
  }
  if (!book_->RowFits()) return;
  book_->Took(worksheet_write_number(book_->sheet, book_->row, book_->column, value, nullptr));
}

void XlsxSheet::Date(std::string_view iso) {
  // Only the length is checked; the digits are then taken from the fixed places of YYYY-MM-DD. An
  // empty date leaves an empty cell.
  if (iso.size() != 10) {
    Empty();
    return;
  }
  book_->Moment({Digits(iso, 0, 4), static_cast<uint8_t>(Digits(iso, 5, 2)),
                 static_cast<uint8_t>(Digits(iso, 8, 2)), 0, 0, 0.0},
                book_->date);
}

void XlsxSheet::Time(std::string_view iso) {
  if (iso.size() != 8) {
    Empty();
    return;
  }
  // A moment of no day is an hour alone.
  book_->Moment({0, 0, 0, static_cast<uint8_t>(Digits(iso, 0, 2)),
                 static_cast<uint8_t>(Digits(iso, 3, 2)), static_cast<double>(Digits(iso, 6, 2))},
                book_->time);
}

void XlsxSheet::Empty() { ++book_->column; }

void XlsxSheet::EndRow() {
  ++book_->row;
  book_->column = 0;
}

void XlsxSheet::Save(std::ostream& out) {
  // The limits are checked before closing, so that the user gets the specific reason and the
  // advice to use CSV.
  if (book_->tooManyRows) {
    throw Failure("a tabela tem mais linhas do que uma planilha xlsx comporta (" +
                  std::to_string(kMostRows) + "); grave-a em CSV (-o)");
  }
  if (book_->tooLongText) {
    throw Failure("um texto da tabela passa dos " + std::to_string(kLongestText) +
                  " caracteres que uma célula xlsx comporta; grave-a em CSV (-o)");
  }
  lxw_workbook* workbook = book_->workbook;
  // Cleared before the close, which frees the workbook even when it fails; ~Book must not touch it
  // again.
  book_->workbook = nullptr;
  const lxw_error closed = workbook_close(workbook);
  // A failed cell came first and explains more than the result of the close.
  const lxw_error error = book_->error != LXW_NO_ERROR ? book_->error : closed;
  if (error != LXW_NO_ERROR) {
    throw Failure(std::string("a planilha xlsx não pôde ser gravada: ") + lxw_strerror(error));
  }
  // The file is complete only after the close, so nothing reaches out before this point.
  const std::string bytes = ReadWholeFile(book_->path);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace vantiro::cli

#else

namespace vantiro::cli {

const bool kXlsxBuiltIn = false;

// An empty but complete type, so that the unique_ptr can be destroyed.
struct XlsxSheet::Book {};

XlsxSheet::XlsxSheet(std::string_view) {
  throw Failure("este vantiro foi construído sem a gravação de planilhas xlsx");
}
XlsxSheet::~XlsxSheet() = default;
// These bodies are never reached, as no object can be made; they only satisfy the SheetWriter
// interface.
void XlsxSheet::Names(std::string_view) {}
void XlsxSheet::Field(std::string_view) {}
void XlsxSheet::TextField(std::string_view) {}
void XlsxSheet::Field(std::int64_t) {}
void XlsxSheet::Number(std::string_view) {}
void XlsxSheet::Date(std::string_view) {}
void XlsxSheet::Time(std::string_view) {}
void XlsxSheet::Empty() {}
void XlsxSheet::EndRow() {}
void XlsxSheet::Save(std::ostream&) {}

}  // namespace vantiro::cli

#endif
