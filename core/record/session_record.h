#pragma once
// The session record: an ordered list of lines, held in memory for the whole run, as
// Windows-1252 bytes with CR LF after every line. It is created holding the product line; lines
// are only ever added at the end. Who follows it (the session's journal) is told each line as it
// is appended, and when the lines so far complete a step of the session.
#include <cstdint>
#include <string>
#include <string_view>

#include "text/line_listener.h"

namespace vantiro {

class Tsessionrecord {
 public:
  Tsessionrecord();

  // Appends one line (without line break) and hands it to the listener. Never fails.
  void AddLine(std::string_view text);
  // The lines so far complete a step of the session that must survive a crash (a session
  // header, an answer, a condition summary, the session end): the listener is told.
  void CompleteStep();
  // Who follows the record's lines from now on, or nobody.
  void SetListener(LineListener* listener) { listener_ = listener; }

  std::int64_t LineCount() const;
  std::string LineAt(std::int64_t i) const;
  // The record file's bytes: every line followed by CR LF.
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
  std::int64_t lines_ = 0;
  LineListener* listener_ = nullptr;
};

}  // namespace vantiro
