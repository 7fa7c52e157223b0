#pragma once
// vantiro protocol FILE [-o OUTPUT]: a protocol designed as a table of blocks (CSV or xlsx, one
// row per block) made into a protocol file, or a protocol file made into that table.
#include <optional>
#include <ostream>
#include <string>

namespace vantiro::cli {

struct Tprotocoloptions {
  // A table (a name ending in .csv or .xlsx) to make a protocol of; any other file is a protocol
  // to make a table of.
  std::string input;
  // The protocol, or the table: an xlsx workbook when its name ends in .xlsx, CSV otherwise;
  // standard output when not given or "-".
  std::optional<std::string> output;
};

// Whether a file name is a table's (.csv, .xlsx, in any case) rather than a protocol's.
bool IsTableName(const std::string& path);
bool IsXlsxName(const std::string& path);

// Writes the result, whole or not at all; each error of the table ("vantiro: TABLE: linha R,
// coluna C (L): TEXT") and each warning of the protocol ("PROTOCOL:LINE: aviso: TEXT") on err.
// Returns 0 when all went well, 1 when there were errors (nothing is written) or warnings.
int RunProtocol(const Tprotocoloptions& options, std::ostream& out, std::ostream& err);

}  // namespace vantiro::cli
