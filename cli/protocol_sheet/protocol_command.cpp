/*
 * Runs the protocol command in the direction that the input's name decides: a table name makes a
 * protocol, any other name makes a table. Both ways read the whole input, convert it and call
 * Finish on the output only once the conversion has succeeded. Failures and table errors go to err
 * and give 1 before that call.
 */
#include "protocol_sheet/protocol_command.h"

#include <optional>
#include <vector>

#include "command_line/result_output.h"
#include "failure.h"
#include "protocol_sheet/csv_reader.h"
#include "protocol_sheet/protocol_table.h"
#include "protocol_sheet/xlsx_reader.h"
#include "records/record_inputs.h"
#include "table/csv.h"
#include "table/xlsx_sheet.h"

namespace vantiro::cli {
namespace {

// Only the text is lowered, and only A to Z, so the suffix must be passed in lower case.
bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  for (std::size_t k = 0; k < suffix.size(); ++k) {
    char c = text[text.size() - suffix.size() + k];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[k]) return false;
  }
  return true;
}

}  // namespace

bool IsXlsxName(const std::string& path) { return EndsWithNoCase(path, ".xlsx"); }

bool IsTableName(const std::string& path) {
  return IsXlsxName(path) || EndsWithNoCase(path, ".csv");
}

int RunProtocol(const Tprotocoloptions& options, std::ostream& out, std::ostream& err) {
  Tresultoutput output(options.output, out);
  if (IsTableName(options.input)) {
    SheetTable table;
    try {
      table = IsXlsxName(options.input) ? ReadXlsxTable(ReadInputFile(options.input))
                                        : ReadCsvTable(ReadInputFile(options.input));
    } catch (const Failure& failure) {
      ReportFileError(err, options.input, failure.Message());
      return 1;
    }
    std::vector<Ttableerror> errors;
    const std::string protocol = ProtocolOfTable(table, errors);
    // The errors are gathered over the whole table, so one run reports them all, and nothing is
    // streamed if there is even one.
    if (!errors.empty()) {
      for (const Ttableerror& error : errors) ReportFileError(err, options.input, error.Shown());
      err << "vantiro: " << options.input << ": nenhum protocolo foi gravado\n";
      return 1;
    }
    output.Stream() << protocol;
    output.Finish();
    return 0;
  }
  std::string bytes;
  try {
    bytes = ReadInputFile(options.input);
  } catch (const Failure& failure) {
    ReportFileError(err, options.input, failure.Message());
    return 1;
  }
  std::vector<Trecordwarning> warnings;
  try {
    // Only an output name ending in .xlsx makes a workbook; standard output and other names get
    // CSV, where forCsv also guards the headers against being read as formulas.
    if (options.output && IsXlsxName(*options.output)) {
      XlsxSheet sheet("protocolo");
      WriteProtocolTable(bytes, sheet, false, warnings);
      sheet.Save(output.Stream());
    } else {
      Tcsvwriter csv(output.Stream());
      WriteProtocolTable(bytes, csv, true, warnings);
      csv.Flush();
    }
  } catch (const Failure& failure) {
    ReportFileError(err, options.input, failure.Message());
    err << "vantiro: " << options.input << ": nenhuma tabela foi gravada\n";
    return 1;
  }
  // Warnings do not hold the table back: it is finished first, then they are reported and the
  // result is 1.
  output.Finish();
  ReportWarnings(err, options.input, warnings);
  return warnings.empty() ? 0 : 1;
}

}  // namespace vantiro::cli
