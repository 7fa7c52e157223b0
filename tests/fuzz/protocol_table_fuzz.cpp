// Tables of any bytes, read as vantiro protocol reads a CSV table of blocks: the reader either
// refuses the file with its text or gives rows; the rows either give errors, each naming a row of
// the table, or a protocol of whole blocks; and that protocol's own table gives it back byte for
// byte. Nothing else may happen.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "failure.h"
#include "protocol_sheet/csv_reader.h"
#include "protocol_sheet/protocol_table.h"
#include "support/fuzz_check.h"
#include "table/csv.h"
#include "text/line_reader.h"

namespace vantiro {
namespace {

std::int64_t Lines(std::string_view bytes) {
  LineReader reader(bytes);
  std::int64_t lines = 0;
  for (std::string_view line; reader.Next(line);) ++lines;
  return lines;
}

}  // namespace
}  // namespace vantiro

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantiro;
  using namespace vantiro::cli;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  SheetTable table;
  try {
    table = ReadCsvTable(bytes);
  } catch (const Failure&) {
    return 0;  // a quote left open
  }
  std::vector<Ttableerror> errors;
  const std::string protocol = ProtocolOfTable(table, errors);
  if (!errors.empty()) {
    for (const Ttableerror& error : errors) {
      FUZZ_REQUIRE(error.row >= 1);
      FUZZ_REQUIRE(!error.column.empty() && !error.text.empty());
    }
    FUZZ_REQUIRE(protocol.empty());
    return 0;
  }
  FUZZ_REQUIRE(Lines(protocol) % 8 == 0);
  std::ostringstream csv;
  std::vector<Trecordwarning> warnings;
  {
    Tcsvwriter writer(csv);
    WriteProtocolTable(protocol, writer, true, warnings);
  }
  FUZZ_REQUIRE(warnings.empty());
  std::vector<Ttableerror> again;
  const std::string back = ProtocolOfTable(ReadCsvTable(csv.str()), again);
  FUZZ_REQUIRE(again.empty());
  if (back != protocol) fuzz::Unexpected("protocol after its table", back);
  return 0;
}
