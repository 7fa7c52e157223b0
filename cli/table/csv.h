#pragma once
// CSV as RFC 4180 writes it: fields separated by commas, a field quoted when it holds a comma, a
// double quote, CR or LF (its double quotes doubled), CR LF after every row. The text is UTF-8
// without a byte-order mark. Rows are gathered in a buffer and reach the stream in large pieces.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "text/csv_field.h"

namespace vantiro::cli {

using ::vantiro::AppendCsvField;

class Tcsvwriter {
 public:
  explicit Tcsvwriter(std::ostream& out);
  Tcsvwriter(const Tcsvwriter&) = delete;
  Tcsvwriter& operator=(const Tcsvwriter&) = delete;
  ~Tcsvwriter();

  void Field(std::string_view utf8);
  void Field(std::int64_t number);
  // One or more fields already in CSV form, such as AppendCsvField makes and joined by commas.
  void Fields(std::string_view csv);
  void EndRow();
  // Hands what is buffered to the stream.
  void Flush();

 private:
  void Separate();

  std::ostream& out_;
  std::string buffer_;
  bool rowStarted_ = false;
};

}  // namespace vantiro::cli
