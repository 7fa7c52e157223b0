#pragma once
// vantiro table RECORD... [--protocol FILE]: the trials of session records as one tidy CSV table.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "records/iso_date.h"
#include "table/sheet_writer.h"

namespace vantiro::cli {

struct Ttableoptions {
  std::vector<std::string> records;
  // With a protocol, each trial also tells whether its choice was free and the adjustment then in
  // force, replayed from the recorded choices.
  std::optional<std::string> protocol;
  Tdateorder dateOrder = Tdateorder::kUnknown;  // how dates of three numbers read
};

// Writes the CSV (UTF-8, RFC 4180, a header row) to out and the warnings to err. Returns 0 when
// every record read cleanly, 1 when there was a warning or a file could not be read.
int RunTable(const Ttableoptions& options, std::ostream& out, std::ostream& err);
// As RunTable, with the table's cells written to sheet (the CSV, the spreadsheet or both).
int RunTable(const Ttableoptions& options, SheetWriter& sheet, std::ostream& err);

}  // namespace vantiro::cli
