#pragma once
// Where a command's result goes: standard output, or the file of -o, which is written as the
// result comes and takes its name only once the whole result is there, so a command that fails
// half-way leaves any earlier file of that name as it was.
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "files/file_write.h"

namespace vantiro::cli {

class Tresultoutput {
 public:
  // Fails with "Cannot create file <path>" when the file cannot be made.
  Tresultoutput(const std::optional<std::string>& path, std::ostream& standardOutput);
  ~Tresultoutput();

  // The stream to write the result to. Writing to the file may fail with "Stream write error
  // <path>".
  std::ostream& Stream();
  // The result is complete.
  void Finish();

 private:
  class FileBuffer;
  std::ostream& standardOutput_;
  std::unique_ptr<ReplacingFileWriter> file_;
  std::unique_ptr<FileBuffer> buffer_;
  std::unique_ptr<std::ostream> fileStream_;
};

}  // namespace vantiro::cli
