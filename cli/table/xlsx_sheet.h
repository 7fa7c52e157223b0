#pragma once
// A table as an Excel workbook (.xlsx) of one worksheet, written through libxlsxwriter: numbers
// are number cells, dates and hours date cells shown as YYYY-MM-DD and HH:MM:SS, and text is
// text cells, which a spreadsheet never evaluates (a name "=1+1" stays those four characters).
// The header row stays in view as the sheet scrolls.
//
// A build made without libxlsxwriter (kXlsxBuiltIn false) has the class, but making one fails.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string_view>

#include "table/sheet_writer.h"

namespace vantiro::cli {

extern const bool kXlsxBuiltIn;

class XlsxSheet final : public SheetWriter {
 public:
  // Fails (vantiro::Failure) when the workbook cannot be made.
  explicit XlsxSheet(std::string_view sheetName);
  ~XlsxSheet() override;

  void Names(std::string_view commaSeparated) override;
  void Field(std::string_view utf8) override;
  void TextField(std::string_view utf8) override;
  void Field(std::int64_t number) override;
  void Number(std::string_view decimal) override;
  void Date(std::string_view iso) override;
  void Time(std::string_view iso) override;
  void Empty() override;
  void EndRow() override;

  // Closes the workbook and writes its bytes to out. Fails with the reason when a cell could not
  // be written (more rows than a worksheet holds, a text longer than a cell holds) or the workbook
  // could not be made.
  void Save(std::ostream& out);

 private:
  struct Book;
  std::unique_ptr<Book> book_;
};

}  // namespace vantiro::cli
