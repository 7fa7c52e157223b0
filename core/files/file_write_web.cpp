// A web page has no files of the machine's: it is given bytes (a file the user picks, a
// download it offers) rather than paths. So every path names a file that cannot be opened or
// created, with the same texts as a missing file and a missing folder on the other platforms.
#include "files/file_write.h"

#include "failure.h"

// No writer is ever made here, so the state the other platforms' writers keep goes unused.
#pragma clang diagnostic ignored "-Wunused-private-field"

namespace vantiro {

struct ReplacingFileWriter::Temporary {};

ReplacingFileWriter::ReplacingFileWriter(const std::string& path, LinkAtName)
    : path_(path), target_(path) {
  throw CannotCreateFile(path);
}

ReplacingFileWriter::~ReplacingFileWriter() = default;

// Never reached: no writer is ever made.
void ReplacingFileWriter::Write(std::string_view) { throw CannotCreateFile(path_); }

void ReplacingFileWriter::Complete() { throw CannotCreateFile(path_); }

void ReplacingFileWriter::Commit() { throw CannotCreateFile(path_); }

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t,
                                         const StopFlag&) {
  throw CannotOpenFile(path);
}

std::string ReadBoundedFile(const std::string& path, std::uint64_t) {
  throw CannotOpenFile(path);
}

bool IsNullDevice(const std::string&) { return false; }

}  // namespace vantiro
