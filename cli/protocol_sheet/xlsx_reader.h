#pragma once
// The first worksheet of an Excel workbook (.xlsx) read as a table, through minizip (the zip
// container) and expat (its XML): each cell's text (shared strings, inline strings, the values of
// formulas), numbers marked as numbers, rows numbered as the spreadsheet shows them.
#include <string_view>

#include "protocol_sheet/sheet_cells.h"

namespace vantiro::cli {

extern const bool kXlsxReadBuiltIn;

// The workbook's bytes; fails with vantiro::Failure saying what is wrong with them (or that this
// build reads no workbooks).
SheetTable ReadXlsxTable(std::string_view bytes);

}  // namespace vantiro::cli
