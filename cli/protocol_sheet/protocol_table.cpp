/*
 * Converts between a table with one row per block and the lines of a protocol. ProtocolOfTable
 * finds the columns by name, checks each cell by the kind of its field and appends one line per
 * field; WriteProtocolTable cuts the lines into blocks and writes each as a row. Both walk
 * kColumns in order, so a field's index is also its line within the block. The apostrophe that one
 * puts before some headers is the one the other takes off, and this lets such headers survive the
 * round trip.
 */
#include "protocol_sheet/protocol_table.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "failure.h"
#include "protocol/flag_rule.h"
#include "protocol/integer_rule.h"
#include "protocol/protocol.h"
#include "protocol/trial_block.h"
#include "text/cp1252.h"
#include "text/line_reader.h"
#include "text/shown_text.h"

namespace vantiro::cli {
namespace {

// The order is that of the lines in a block, and IsFlagColumn and IsDelayColumn go by these
// positions, so a change here must be made there too.
constexpr std::array<std::string_view, kBlockLines> kColumns = {
    "cabecalho", "mostrafixo", "mostraaju", "af1", "af2", "ajubase", "resetat", "encerra"};
constexpr std::size_t kHeader = 0;

bool IsFlagColumn(std::size_t field) { return field == 1 || field == 2 || field == 6 || field == 7; }
bool IsDelayColumn(std::size_t field) { return field >= 3 && field <= 5; }

std::string Quoted(std::string_view utf8) { return "\"" + std::string(utf8) + "\""; }

// A column name as a person types it: spaces around it and capitals do not count.
std::string NameOf(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::string name(text);
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

// The text of an integer, when the number cell's value is one.
std::optional<std::string> IntegerOfNumber(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a whole number within 32 bits: 30.0 passes and comes back as "30", 1.5
  // differs from its floor and is refused. The range test also keeps the cast below defined.
  if (error != std::errc() || end != text.data() + text.size() || value != std::floor(value) ||
      value < INT32_MIN || value > INT32_MAX) {
    return std::nullopt;
  }
  return std::to_string(static_cast<std::int64_t>(value));
}

// Whether a delay line is written as a plain decimal integer, which a number cell gives back.
bool IsPlainInteger(std::string_view line) {
  const std::optional<std::int32_t> value = TryStrToInt(line);
  // Comparing with the number printed again finds spellings that a number cell would lose: 007
  // could only come back as 7.
  return value && std::to_string(*value) == line;
}

}  // namespace

std::string Ttableerror::Shown() const {
  std::string shown = "linha " + std::to_string(row) + ", coluna " + column;
  if (!letters.empty()) shown += " (" + letters + ")";
  return shown + ": " + text;
}

std::string ProtocolOfTable(const SheetTable& table, std::vector<Ttableerror>& errors) {
  // The caller's list may already hold errors, so success is judged by whether it grew, not by
  // whether it is empty.
  const std::size_t before = errors.size();
  if (table.empty()) {
    errors.push_back({1, std::string(kColumns[1]), "",
                      "a tabela está vazia: falta a linha com os nomes das colunas"});
    return {};
  }
  // The columns, by the names of the first row.
  const SheetRow& names = table.front();
  std::array<std::optional<std::size_t>, kBlockLines> at;
  for (std::size_t c = 0; c < names.cells.size(); ++c) {
    const std::string name = NameOf(names.cells[c].text);
    for (std::size_t f = 0; f < kColumns.size(); ++f) {
      if (name != kColumns[f]) continue;
      if (at[f]) {
        errors.push_back({names.row, name, ColumnLetters(c),
                          "a coluna " + name + " já está na coluna " + ColumnLetters(*at[f])});
      } else {
        at[f] = c;
      }
    }
  }
  // Starts at 1 because cabecalho may be missing; its lines are then made from the block number.
  for (std::size_t f = 1; f < kColumns.size(); ++f) {
    if (!at[f]) {
      errors.push_back({names.row, std::string(kColumns[f]), "",
                        "falta esta coluna na linha dos nomes"});
    }
  }
  if (errors.size() > before) return {};

  std::string bytes;
  std::int64_t block = 0;
  for (std::size_t r = 1; r < table.size(); ++r) {
    const SheetRow& row = table[r];
    bool empty = true;
    for (const SheetCell& cell : row.cells) empty = empty && cell.text.empty();
    if (empty) continue;
    // Blocks are counted apart from rows: with row 3 empty, row 4 is block 2, though errors in it
    // still name row 4.
    ++block;
    for (std::size_t f = 0; f < kColumns.size(); ++f) {
      const std::string column(kColumns[f]);
      if (!at[f]) {
        bytes += BlockHeaderLine(block) + "\r\n";
        continue;
      }
      const std::size_t c = *at[f];
      const SheetCell none;
      // A row may be shorter than the header row; a cell past its end is treated as empty.
      const SheetCell& cell = c < row.cells.size() ? row.cells[c] : none;
      const auto fail = [&](std::string text) {
        errors.push_back({row.row, column, ColumnLetters(c), std::move(text)});
      };
      std::string text = cell.text;
      if (f == kHeader) {
        if (text.empty()) {
          text = BlockHeaderLine(block);
        } else if (text.front() == '\'') {
          // Only one apostrophe goes: ''x becomes 'x, and a lone apostrophe becomes an empty
          // header line instead of a generated one.
          text.erase(0, 1);
        }
        // A break inside the header would add a line and shift every field after it.
        if (text.find_first_of("\r\n") != std::string::npos) {
          fail("o cabeçalho tem uma quebra de linha; um protocolo tem uma linha por campo");
          continue;
        }
      } else if (IsFlagColumn(f)) {
        if (text.empty()) {
          fail("está vazia; escreva sim ou nao");
        } else if (text != kFlagTrue && text != kFlagFalse) {
          fail(Quoted(ShownText(Utf8ToCp1252(text))) + " não é \"sim\" nem \"nao\"");
        }
      } else if (IsDelayColumn(f)) {
        // A number cell is rewritten as a plain integer, so it skips the text check that typed
        // delays go through.
        if (cell.number) {
          const std::optional<std::string> integer = IntegerOfNumber(text);
          if (!integer) {
            fail(text + " não é um número inteiro de segundos de -2147483648 a 2147483647");
          } else {
            text = *integer;
          }
        } else if (text.empty()) {
          fail("está vazia; escreva o atraso em segundos");
        } else if (!TryStrToInt(Utf8ToCp1252(text))) {
          fail(Quoted(ShownText(Utf8ToCp1252(text))) +
               " não é um número inteiro; o tobrin pararia com a mensagem: " +
               ShownIntegerError(Utf8ToCp1252(text)));
        }
      }
      const std::string cp1252 = Utf8ToCp1252(text);
      // Converting back shows whether a character was lost on the way to Windows-1252. Cells that
      // failed above get here too, so one cell can give two errors.
      if (Cp1252ToUtf8(cp1252) != text) {
        fail(Quoted(text) +
             " tem um caractere que os arquivos de protocolo (Windows-1252) não têm");
      }
      bytes += cp1252 + "\r\n";
    }
  }
  return errors.size() > before ? std::string() : bytes;
}

void WriteProtocolTable(std::string_view protocolBytes, SheetWriter& sheet, bool forCsv,
                        std::vector<Trecordwarning>& warnings) {
  std::vector<std::string_view> lines;
  LineReader reader(protocolBytes);
  for (std::string_view line; reader.Next(line);) lines.push_back(line);
  const auto count = static_cast<std::int64_t>(lines.size());
  if (count % kBlockLines != 0) {
    const std::int64_t block = count / kBlockLines + 1;
    throw Failure("linha " + std::to_string((block - 1) * kBlockLines + 1) + ": o último bloco (bloco " +
                  std::to_string(block) + ") tem só " + std::to_string(count % kBlockLines) +
                  " das 8 linhas; complete-o (vantiro check mostra o que falta) antes de fazer a "
                  "tabela");
  }
  std::string names;
  for (const std::string_view column : kColumns) {
    if (!names.empty()) names += ',';
    names += column;
  }
  sheet.Names(names);
  sheet.EndRow();
  for (std::int64_t first = 0; first < count; first += kBlockLines) {
    const std::int64_t block = first / kBlockLines + 1;
    for (std::size_t f = 0; f < kColumns.size(); ++f) {
      const std::string_view line = lines[static_cast<std::size_t>(first) + f];
      const std::string utf8 = Cp1252ToUtf8(line);
      const auto warn = [&](std::string text) {
        warnings.push_back({first + static_cast<std::int64_t>(f) + 1,
                            "bloco " + std::to_string(block) + ", " + std::string(kColumns[f]) +
                                ": " + std::move(text) +
                                "; a tabela o leva como está, mas só volta a ser protocolo depois "
                                "de corrigido"});
      };
      if (f == kHeader) {
        // An empty header is marked because an empty cell would come back as a generated line, and
        // one that starts with an apostrophe gets a second because reading removes one.
        if (utf8.empty() || utf8.front() == '\'') {
          sheet.Field("'" + utf8);
        } else if (forCsv) {
          sheet.TextField(utf8);
        } else {
          sheet.Field(utf8);
        }
      } else if (IsFlagColumn(f)) {
        if (line == kFlagTrue || line == kFlagFalse) {
          sheet.Field(utf8);
        } else {
          warn(Quoted(ShownText(line)) + " não é \"sim\" nem \"nao\"");
          sheet.TextField(utf8);
        }
      } else if (IsPlainInteger(line)) {
        sheet.Field(static_cast<std::int64_t>(*TryStrToInt(line)));
      } else if (TryStrToInt(line)) {
        // A valid integer in another spelling is kept as text, without a warning, so that its
        // exact characters come back.
        sheet.Field(utf8);
      } else {
        warn(Quoted(ShownText(line)) + " não é um número inteiro");
        sheet.TextField(utf8);
      }
    }
    sheet.EndRow();
  }
}

}  // namespace vantiro::cli
