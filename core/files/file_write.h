#pragma once
// Writing a whole file safely: the bytes go to a temporary file in the same folder, which takes
// the file's name only once every byte is written, so a full disk or a crash never leaves a file
// cut short under the name, and an existing file stays intact until it is replaced. New files may
// be read and written by their owner and read by the others, or less where the user's settings
// for new files say so. And reading a whole file.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "stop_flag.h"

namespace vantiro {

// What a replacing write does with a symbolic link standing at the file's name.
enum class LinkAtName {
  // The file the link names is replaced (or created where the link leads); the link stays. The
  // replaced file keeps its mode.
  kFollowed,
  // The link itself is replaced by the new file, and what it names is left alone, so that a link
  // planted in a shared folder never leads the write into another file. A replaced file keeps its
  // mode, without write rights for the group and the others.
  kReplaced,
};

// A file written piece by piece under a temporary name beside path, which takes path's name (as
// WriteFileReplacing does) only at Commit; dropped without Commit, it leaves nothing behind.
class ReplacingFileWriter {
 public:
  // Fails like WriteFileReplacing when the file cannot be made.
  explicit ReplacingFileWriter(const std::string& path,
                               LinkAtName link = LinkAtName::kFollowed);
  ReplacingFileWriter(const ReplacingFileWriter&) = delete;
  ReplacingFileWriter& operator=(const ReplacingFileWriter&) = delete;
  ~ReplacingFileWriter();

  // Fails with "Stream write error <path>".
  void Write(std::string_view bytes);
  // Makes the written bytes durable and closes the temporary file, which does not bear the name
  // yet; fails with "Stream write error <path>". Nothing more can be written.
  void Complete();
  // Completes the file when it is not yet, and gives it the file's name; fails with "Cannot
  // create file <path>" when the name cannot be given.
  void Commit();

 private:
  struct Temporary;
  std::string path_;
  std::string target_;
  unsigned mode_ = 0;
  bool complete_ = false;
  std::unique_ptr<Temporary> temp_;
};

// Creates path, or replaces an existing file of that name. Fails with "Cannot create file <path>"
// when the folder is missing or not writable, or the existing file is write-protected or not a
// regular file; fails with "Stream write error <path>" when not every byte can be written. On
// failure the existing file is unchanged and no temporary file is left behind.
void WriteFileReplacing(const std::string& path, std::string_view bytes,
                        LinkAtName link = LinkAtName::kFollowed);

// Whether path names the system's null device (/dev/null, NUL on Windows), which takes any bytes
// and keeps none.
bool IsNullDevice(const std::string& path);

// The whole content of a file (a pipe is read to its end). Fails with "Cannot open file <path>".
// The text has room for
// spare more bytes, so that it can grow that much without being copied.
std::string ReadWholeFile(const std::string& path, std::size_t spare = 0);
// As ReadWholeFile, reading a piece at a time: when stop is requested between two pieces, the
// read is abandoned and gives nothing.
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t spare,
                                         const StopFlag& stop);

// The whole content of the regular file at path, when it holds at most most bytes: its size is
// known before a byte is read, and no more than most bytes are ever read. Opening never waits (a
// pipe opens at once and is refused as what it is). Fails with "Cannot open file <path>" when
// the file cannot be opened or is a folder, and with a Portuguese text saying why it was not read
// when it is something else than a regular file ("é um pipe (FIFO), não um arquivo comum: não
// foi lido", "é um dispositivo, ...", "é um socket, ...", "não é um arquivo comum: não foi
// lido") or larger than most ("tem N bytes, mais que o limite de M MiB: não foi lido").
std::string ReadBoundedFile(const std::string& path, std::uint64_t most);

}  // namespace vantiro
