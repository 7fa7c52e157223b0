#include "files/file_write.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "failure.h"
#include "files/file_refusal.h"
#include "files/path_parts.h"

namespace vantiro {
namespace {

// Bytes of the target's name that a temporary name repeats.
constexpr std::size_t kNameKept = 200;
// The most a file read asks for at once: between two pieces a read can be abandoned.
constexpr std::size_t kReadPiece = 4 * 1024 * 1024;

// The most a new file allows: read and written by its owner, read by the others.
constexpr mode_t kNewFileMode = 0644;

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return kNewFileMode & ~mask;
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

ReplacingFileWriter::ReplacingFileWriter(const std::string& path, LinkAtName link)
    : path_(path), target_(path), mode_(NewFileMode()) {
  struct stat st{};
  if (link == LinkAtName::kReplaced) {
    // A link at the name is replaced as it stands; an existing file only where it could have been
    // written in place.
    if (::lstat(path.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
      if (!S_ISREG(st.st_mode) || ::access(path.c_str(), W_OK) != 0) throw CannotCreateFile(path);
      mode_ = st.st_mode & kNewFileMode;
    }
  } else if (::stat(path.c_str(), &st) == 0) {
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

void ReplacingFileWriter::Complete() {
  if (complete_) return;
  complete_ = true;
  temp_->Finish(static_cast<mode_t>(mode_));
}

void ReplacingFileWriter::Commit() {
  Complete();
  if (::rename(temp_->path().c_str(), target_.c_str()) != 0) throw CannotCreateFile(path_);
  temp_->Kept();
  SyncFolder(target_);
}

namespace {

// Closes a file descriptor when it goes.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

NotRegular KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return NotRegular::kFolder;
  if (S_ISFIFO(mode)) return NotRegular::kPipe;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return NotRegular::kDevice;
  if (S_ISSOCK(mode)) return NotRegular::kSocket;
  return NotRegular::kOther;
}

// Opens path for reading without waiting, as a regular file only: what is no regular file fails
// as NotRegularFile tells, and is never opened when it is seen to be none beforehand (a device is
// not touched). *size is the file's size.
int OpenRegular(const std::string& path, std::uint64_t* size) {
  struct stat st{};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    throw NotRegularFile(path, KindOf(st.st_mode));
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw CannotOpenFile(path);
  // The name may have been given to something else meanwhile: the open file decides.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw NotRegularFile(path, KindOf(st.st_mode));
  }
  *size = static_cast<std::uint64_t>(st.st_size > 0 ? st.st_size : 0);
  return fd;
}

// Reads the open file to its end, or until more than most bytes were read (then *over); sized
// first for size bytes and one more, so that the end is seen without growing the text. A file
// that grows meanwhile is read to its new end. Gives nothing when stop is requested between two
// pieces.
std::optional<std::string> ReadOpenFile(int fd, const std::string& path, std::uint64_t size,
                                        std::size_t spare, std::uint64_t most,
                                        const StopFlag& stop, bool* over) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(size) + 1 + spare);
  bytes.resize(static_cast<std::size_t>(size) + 1);
  // One byte beyond the bound tells that the file is larger.
  const std::uint64_t allowed = most == UINT64_MAX ? most : most + 1;
  std::size_t done = 0;
  *over = false;
  for (;;) {
    if (stop.StopRequested()) return std::nullopt;
    if (done >= allowed) {
      *over = true;
      break;
    }
    if (done == bytes.size()) bytes.resize(bytes.size() * 2);
    const std::size_t piece = static_cast<std::size_t>(
        std::min<std::uint64_t>({bytes.size() - done, kReadPiece, allowed - done}));
    const ssize_t n = ::read(fd, bytes.data() + done, piece);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw CannotOpenFile(path);
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t spare,
                                         const StopFlag& stop) {
  // A pipe is read too, as long as it keeps coming, unless stop is requested.
  const OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) throw CannotOpenFile(path);
  struct stat st{};
  if (::fstat(file.get(), &st) != 0 || S_ISDIR(st.st_mode)) throw CannotOpenFile(path);
  const auto size = static_cast<std::uint64_t>(st.st_size > 0 ? st.st_size : 0);
  bool over = false;
  return ReadOpenFile(file.get(), path, size, spare, UINT64_MAX, stop, &over);
}

std::string ReadBoundedFile(const std::string& path, std::uint64_t most) {
  std::uint64_t size = 0;
  const OpenFile file(OpenRegular(path, &size));
  if (size > most) throw FileTooLarge(size, most);
  bool over = false;
  std::string bytes =
      *ReadOpenFile(file.get(), path, size, 0, most, StopFlag(), &over);
  if (over) throw FileTooLarge(bytes.size(), most);
  return bytes;
}

bool IsNullDevice(const std::string& path) {
  struct stat named{};
  struct stat null{};
  return ::stat(path.c_str(), &named) == 0 && S_ISCHR(named.st_mode) &&
         ::stat("/dev/null", &null) == 0 && named.st_rdev == null.st_rdev;
}

}  // namespace vantiro
