#include "files/file_write.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "failure.h"
#include "files/path_parts.h"

namespace vantiro {
namespace {

// Bytes of the target's name that a temporary name repeats.
constexpr std::size_t kNameKept = 200;
// The most a file read asks for at once: between two pieces a read can be abandoned.
constexpr std::size_t kReadPiece = 4 * 1024 * 1024;

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A file written under a temporary name beside its final one; removed unless it was given its
// final name.
class TemporaryFile {
 public:
  // Fails with "Cannot create file <shownPath>" when the folder takes no new file.
  TemporaryFile(const std::string& target, const std::string& shownPath) {
    // The name is shortened so that a target name near the file system's limit still leaves
    // room for the dot and the random suffix.
    std::string pattern =
        FolderOf(target) + "/." + NameOf(target).substr(0, kNameKept) + ".XXXXXX";
    fd_ = ::mkstemp(pattern.data());
    if (fd_ < 0) throw CannotCreateFile(shownPath);
    path_ = pattern;
    shownPath_ = shownPath;
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }

  // Writes every byte; fails with "Stream write error <shownPath>".
  void Write(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) throw StreamWriteError(shownPath_);
      done += static_cast<std::size_t>(n);
    }
  }

  // Gives the file its mode, makes it durable and closes it; fails with "Stream write error
  // <shownPath>".
  void Finish(mode_t mode) {
    if (::fchmod(fd_, mode) != 0 || ::fsync(fd_) != 0) throw StreamWriteError(shownPath_);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) throw StreamWriteError(shownPath_);
  }

  const std::string& path() const { return path_; }
  // The file now bears its final name: nothing to remove.
  void Kept() { path_.clear(); }

 private:
  int fd_ = -1;
  std::string path_;
  std::string shownPath_;  // the file's name in failures
};

// How many links a path may pass through before it is taken for a loop, as the system does.
constexpr int kMostLinks = 40;

// The file that a path naming nothing yet leads to: through a symbolic link (or a chain of them)
// to a missing file, that file, so that writing creates it and leaves the link a link; any other
// path is its own target. Fails with "Cannot create file <path>" on a chain that never ends.
std::string TargetOfMissing(const std::string& path) {
  std::string at = path;
  for (int links = 0; links < kMostLinks; ++links) {
    struct stat st{};
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    std::string held(PATH_MAX, '\0');
    const ssize_t n = ::readlink(at.c_str(), held.data(), held.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= held.size()) throw CannotCreateFile(path);
    held.resize(static_cast<std::size_t>(n));
    at = held.front() == '/' ? held : FolderOf(at) + "/" + held;
  }
  throw CannotCreateFile(path);
}

void SyncFolder(const std::string& target) {
  const int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY);
  if (dir < 0) return;
  ::fsync(dir);
  ::close(dir);
}

}  // namespace

struct ReplacingFileWriter::Temporary : TemporaryFile {
  using TemporaryFile::TemporaryFile;
};

ReplacingFileWriter::ReplacingFileWriter(const std::string& path)
    : path_(path), target_(path), mode_(NewFileMode()) {
  struct stat st{};
  if (::stat(path.c_str(), &st) == 0) {
    // An existing file is replaced only where it could have been written in place.
    if (!S_ISREG(st.st_mode) || ::access(path.c_str(), W_OK) != 0) throw CannotCreateFile(path);
    mode_ = st.st_mode & 07777;
    // Writing through a link keeps the link and replaces the file it names.
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr) target_ = resolved;
  } else if (errno == ENOENT) {
    target_ = TargetOfMissing(path);
  }
  temp_ = std::make_unique<Temporary>(target_, path);
}

ReplacingFileWriter::~ReplacingFileWriter() = default;

void ReplacingFileWriter::Write(std::string_view bytes) { temp_->Write(bytes); }

void ReplacingFileWriter::Commit() {
  temp_->Finish(static_cast<mode_t>(mode_));
  if (::rename(temp_->path().c_str(), target_.c_str()) != 0) throw CannotCreateFile(path_);
  temp_->Kept();
  SyncFolder(target_);
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t spare,
                                         std::stop_token stop) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw CannotOpenFile(path);
  struct stat st{};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    throw CannotOpenFile(path);
  }
  // Read straight into the text, sized for the whole file and one byte more, so that the end is
  // seen without growing it; a file that grows meanwhile is read to its new end.
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0) + 1 + spare);
  bytes.resize(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0) + 1);
  std::size_t size = 0;
  for (;;) {
    if (stop.stop_requested()) {
      ::close(fd);
      return std::nullopt;
    }
    if (size == bytes.size()) bytes.resize(bytes.size() * 2);
    const std::size_t piece = std::min(bytes.size() - size, kReadPiece);
    const ssize_t n = ::read(fd, bytes.data() + size, piece);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      throw CannotOpenFile(path);
    }
    if (n == 0) break;
    size += static_cast<std::size_t>(n);
  }
  bytes.resize(size);
  ::close(fd);
  return bytes;
}

}  // namespace vantiro
