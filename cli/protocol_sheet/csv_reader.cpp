/*
 * Turns the bytes of a CSV file into rows of UTF-8 cells. The bytes are first brought to UTF-8,
 * then the first row is scanned for the separator, and one pass over the characters builds cells
 * and rows. That pass keeps two states: whether it is inside quotes, and whether the current cell
 * has begun.
 */
#include "protocol_sheet/csv_reader.h"

#include <string>

#include "failure.h"
#include "text/cp1252.h"

namespace vantiro::cli {
namespace {

// Strict on purpose, because one bad sequence makes ReadCsvTable take the whole file for
// Windows-1252. Empty text counts as valid.
bool IsValidUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t more = 0;
    char32_t least = 0;
    if (lead < 0x80) {
      ++at;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      more = 1;
      least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      more = 2;
      least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      more = 3;
      least = 0x10000;
    } else {
      return false;
    }
    if (at + more >= text.size()) return false;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // bytes to follow.
    char32_t c = lead & (0x3F >> more);
    for (std::size_t k = 1; k <= more; ++k) {
      const auto next = static_cast<unsigned char>(text[at + k]);
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3F);
    }
    // Refuses overlong forms, surrogates and values past Unicode's end: C0 80 decodes to 0, below
    // the 0x80 that two bytes must reach.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    at += more + 1;
  }
  return true;
}

// The separator: a semicolon when the first row has one and no comma outside quotes.
char SeparatorOf(std::string_view text) {
  bool quoted = false;
  bool comma = false;
  bool semicolon = false;
  for (const char c : text) {
    // A doubled quote flips the state twice, so it leaves the scan where it was.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\r' || c == '\n') break;
    comma |= c == ',';
    semicolon |= c == ';';
  }
  return semicolon && !comma ? ';' : ',';
}

}  // namespace

SheetTable ReadCsvTable(std::string_view bytes) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    bytes.remove_prefix(kByteOrderMark.size());
  }
  const std::string text = IsValidUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
  const char separator = SeparatorOf(text);
  SheetTable table;
  SheetRow row{1, {}};
  SheetCell cell;
  bool quoted = false;
  bool cellStarted = false;
  std::int64_t quoteRow = 0;
  const auto endCell = [&] {
    row.cells.push_back(std::move(cell));
    cell = SheetCell{};
    cellStarted = false;
  };
  const auto endRow = [&] {
    endCell();
    table.push_back(std::move(row));
    // Rows are numbered by count, not by line of text: a break inside quotes does not advance the
    // number, and a blank line is a row with one empty cell.
    row = SheetRow{static_cast<std::int64_t>(table.size()) + 1, {}};
  };
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (quoted) {
      if (c != '"') {
        cell.text += c;
      } else if (at + 1 < text.size() && text[at + 1] == '"') {
        cell.text += '"';
        ++at;
      } else {
        quoted = false;
      }
      continue;
    }
    // A quote opens a quoted cell only at its start; in ab"c it is an ordinary character.
    if (c == '"' && !cellStarted) {
      quoted = true;
      cellStarted = true;
      quoteRow = row.row;
    } else if (c == separator) {
      endCell();
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
      endRow();
    } else {
      cell.text += c;
      cellStarted = true;
    }
  }
  if (quoted) {
    throw Failure("linha " + std::to_string(quoteRow) +
                  ": as aspas abertas numa célula não se fecham até o fim do arquivo");
  }
  // Ends a last row that has no break after it. A file ending in a break gets no extra row, while
  // a final "" still counts because its quote started the cell.
  if (cellStarted || !row.cells.empty()) endRow();
  return table;
}

}  // namespace vantiro::cli
