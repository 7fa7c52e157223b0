#pragma once
// Where a command's result goes: standard output (no file, or "-"), the null device, which keeps
// nothing, or a file, which is written as the result comes under a hidden name beside its own and
// takes its name only once the whole result is there, so a command that fails half-way leaves any
// earlier file of that name as it was. A symbolic link standing at the name is replaced by the
// file, never written through: in a shared folder, a link planted there cannot lead the result
// into another file. New files may be read by all and written by their owner only.
#include <vector>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "files/file_write.h"

namespace vantiro::cli {

// The name that stands for standard output where a file is asked for.
inline constexpr std::string_view kStandardOutputName = "-";

class Tresultoutput {
 public:
  // Fails with "Cannot create file <path>" when the file cannot be made.
  Tresultoutput(const std::optional<std::string>& path, std::ostream& standardOutput);
  ~Tresultoutput();

  // The stream to write the result to. Writing to the file may fail with "Stream write error
  // <path>".
  std::ostream& Stream();
  // The result is complete: the file takes its name.
  void Finish();

 private:
  friend void FinishTogether(const std::vector<Tresultoutput*>& outputs);
  class FileBuffer;
  class NullBuffer;
  // Every byte written is in the file, durable, under its hidden name.
  void Complete();
  // The file takes its name.
  void Commit();
  // Removes a committed file whose name was free before.
  void Withdraw();

  std::ostream& standardOutput_;
  std::string path_;
  bool nameWasFree_ = false;
  std::unique_ptr<ReplacingFileWriter> file_;
  std::unique_ptr<std::streambuf> buffer_;
  std::unique_ptr<std::ostream> fileStream_;
};

// Gives every output of a command its name once all of them are complete, so that a command that
// fails leaves none of them: a failure to complete one leaves every name as it was. Should a name
// still be refused at the end, the outputs that took theirs before and were new are removed.
void FinishTogether(const std::vector<Tresultoutput*>& outputs);

}  // namespace vantiro::cli
