/*
 * Builds CSV rows in memory and hands them to the stream in pieces. Field calls go through
 * Separate, which places commas from rowStarted_, and EndRow clears that flag and flushes once the
 * buffer is large, so the size test does not split a row.
 */
#include "table/csv.h"

#include <charconv>

namespace vantiro::cli {
namespace {

// The buffer goes to the stream once it holds this much.
constexpr std::size_t kFlushAt = 1 << 20;

// Whether text is a plain number: a sign, digits, and a decimal point or comma with more digits.
bool IsPlainNumber(std::string_view text) {
  // Digits are needed on both sides of a mark: "-3" and "+2,5" pass, while "-", "1." and ".5"
  // fail.
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const auto digits = [&] {
    const std::size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    return at > start;
  };
  if (!digits()) return false;
  if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
    ++at;
    if (!digits()) return false;
  }
  return at == text.size();
}

}  // namespace

void AppendCsvText(std::string& text, std::string_view utf8) {
  constexpr std::string_view kFormulaStarts = "=+-@\t\r";
  if (!utf8.empty() && kFormulaStarts.find(utf8.front()) != std::string_view::npos &&
      !IsPlainNumber(utf8)) {
    AppendCsvField(text, "'" + std::string(utf8));
    return;
  }
  AppendCsvField(text, utf8);
}

Tcsvwriter::Tcsvwriter(std::ostream& out) : out_(out) { buffer_.reserve(kFlushAt + 4096); }

Tcsvwriter::~Tcsvwriter() { Flush(); }

void Tcsvwriter::Separate() {
  if (rowStarted_) buffer_ += ',';
  rowStarted_ = true;
}

void Tcsvwriter::Repeat(const RepeatedCells& cells) {
  // The cells are rendered through this same writer, so the row in progress is set aside and
  // rowStarted_ cleared; otherwise the kept text would begin with a comma or hold earlier cells.
  // Fields then adds the separator for the current row.
  if (!cells.isRendered) {
    std::string row;
    std::swap(row, buffer_);
    const bool started = rowStarted_;
    rowStarted_ = false;
    cells.WriteTo(*this);
    cells.rendered = std::move(buffer_);
    cells.isRendered = true;
    buffer_ = std::move(row);
    rowStarted_ = started;
  }
  Fields(cells.rendered);
}

void Tcsvwriter::Field(std::string_view utf8) {
  Separate();
  AppendCsvField(buffer_, utf8);
}

void Tcsvwriter::TextField(std::string_view utf8) {
  Separate();
  AppendCsvText(buffer_, utf8);
}

void Tcsvwriter::Field(std::int64_t number) {
  Separate();
  // The longest 64-bit value, -9223372036854775808, takes 20 characters, so to_chars has room.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  buffer_.append(digits, end);
}

void Tcsvwriter::Fields(std::string_view csv) {
  Separate();
  buffer_.append(csv);
}

void Tcsvwriter::EndRow() {
  buffer_ += "\r\n";
  rowStarted_ = false;
  if (buffer_.size() >= kFlushAt) Flush();
}

void Tcsvwriter::Flush() {
  if (buffer_.empty()) return;
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
}

}  // namespace vantiro::cli
