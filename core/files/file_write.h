#pragma once
// Writing a whole file safely: the bytes go to a temporary file in the same folder, which takes
// the file's name only once every byte is written, so a full disk or a crash never leaves a file
// cut short under the name, and an existing file stays intact until it is replaced.
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace vantiro {

// A file written piece by piece under a temporary name beside path, which takes path's name (as
// WriteFileReplacing does) only at Commit; dropped without Commit, it leaves nothing behind.
class ReplacingFileWriter {
 public:
  // Fails like WriteFileReplacing when the file cannot be made.
  explicit ReplacingFileWriter(const std::string& path);
  ReplacingFileWriter(const ReplacingFileWriter&) = delete;
  ReplacingFileWriter& operator=(const ReplacingFileWriter&) = delete;
  ~ReplacingFileWriter();

  // Fails with "Stream write error <path>".
  void Write(std::string_view bytes);
  // Makes the written bytes durable and gives them the file's name.
  void Commit();

 private:
  struct Temporary;
  std::string path_;
  std::string target_;
  unsigned mode_ = 0;
  std::unique_ptr<Temporary> temp_;
};

// Creates path, or replaces an existing file of that name. Fails with "Cannot create file <path>"
// when the folder is missing or not writable, or the existing file is write-protected or not a
// regular file; fails with "Stream write error <path>" when not every byte can be written. On
// failure the existing file is unchanged and no temporary file is left behind.
void WriteFileReplacing(const std::string& path, std::string_view bytes);

// The whole content of a file. Fails with "Cannot open file <path>". The text has room for
// spare more bytes, so that it can grow that much without being copied.
std::string ReadWholeFile(const std::string& path, std::size_t spare = 0);
// As ReadWholeFile, reading a piece at a time: when stop is requested between two pieces, the
// read is abandoned and gives nothing.
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t spare,
                                         std::stop_token stop);

}  // namespace vantiro
