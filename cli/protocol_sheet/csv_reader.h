#pragma once
// A CSV file read as RFC 4180 writes it, and as spreadsheets save it: cells separated by commas,
// or by semicolons when the first row has semicolons and no comma (Excel's "CSV" where the list
// separator is ";"); a cell in double quotes may hold separators, breaks and doubled quotes; rows
// end at CR LF, LF or CR. The text is UTF-8 (a byte-order mark in front is skipped) or, when it is
// not valid UTF-8, Windows-1252.
#include <stdexcept>
#include <string_view>

#include "protocol_sheet/sheet_cells.h"

namespace vantiro::cli {

// Fails with vantiro::Failure naming the row of a quote left open.
SheetTable ReadCsvTable(std::string_view bytes);

}  // namespace vantiro::cli
