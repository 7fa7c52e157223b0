#pragma once
// A protocol as a table of blocks, the way conditions are designed in a spreadsheet: a header row
// with the eight fields of a block as named columns (cabecalho, mostrafixo, mostraaju, af1, af2,
// ajubase, resetat, encerra), then one row per block, in order. A protocol whose flags are "sim"
// or "nao" and whose delays are integers gives a table that gives its bytes back.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "protocol_sheet/sheet_cells.h"
#include "records/record_file.h"
#include "table/sheet_writer.h"

namespace vantiro::cli {

// Where a table cannot become a protocol: a row (from 1) and a column, by its name and its letter
// (no letter for a column the table lacks).
struct Ttableerror {
  std::int64_t row = 0;
  std::string column;
  std::string letters;
  std::string text;  // Portuguese, UTF-8

  // "linha R, coluna NAME (L): TEXT".
  std::string Shown() const;
};

// The protocol's bytes (Windows-1252, CR LF after every line), or nothing when errors gets any.
// A cabecalho that is empty, or a table without the column, gives "---tentativa N"; one apostrophe
// in front of a cabecalho is taken off (the table's guard: see WriteProtocolTable). Rows whose
// cells are all empty are no block; columns of other names (notes) are left out.
std::string ProtocolOfTable(const SheetTable& table, std::vector<Ttableerror>& errors);

// The table of a protocol's bytes: the header row, then a row per block; flags and delays are
// written as the lines hold them, delays as numbers where they are plain decimal integers. A
// cabecalho that is empty or starts with an apostrophe gets an apostrophe in front, and so, with
// forCsv, does one that a spreadsheet would take for a formula ("'---tentativa 1"). Lines that break the flag or integer rules are warned of (they are written
// as they stand and make no protocol again until mended). Fails (vantiro::Failure) when the last
// block lacks lines.
void WriteProtocolTable(std::string_view protocolBytes, SheetWriter& sheet, bool forCsv,
                        std::vector<Trecordwarning>& warnings);

}  // namespace vantiro::cli
