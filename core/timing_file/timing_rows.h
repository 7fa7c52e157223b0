#pragma once
// The timing file's rows read back, as much as the program itself needs of them (the recovery of
// a session's record from its journals): each complete row's fields, unquoted. The header row and
// rows of another number of fields are left out.
#include <string>
#include <string_view>
#include <vector>

namespace vantiro {

struct Ttimingrow {
  std::string session;
  std::string trial;
  std::string event;
  std::string ms;
  std::string source;
  std::string detail;
};

// The rows of bytes that end with CR LF outside a quoted field; a row cut short is left out.
std::vector<Ttimingrow> ReadTimingRows(std::string_view bytes);

}  // namespace vantiro
