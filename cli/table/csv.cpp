#include "table/csv.h"

#include <charconv>

namespace vantiro::cli {
namespace {

// The buffer goes to the stream once it holds this much.
constexpr std::size_t kFlushAt = 1 << 20;

}  // namespace

Tcsvwriter::Tcsvwriter(std::ostream& out) : out_(out) { buffer_.reserve(kFlushAt + 4096); }

Tcsvwriter::~Tcsvwriter() { Flush(); }

void Tcsvwriter::Separate() {
  if (rowStarted_) buffer_ += ',';
  rowStarted_ = true;
}

void Tcsvwriter::Field(std::string_view utf8) {
  Separate();
  AppendCsvField(buffer_, utf8);
}

void Tcsvwriter::Field(std::int64_t number) {
  Separate();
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
