// The session's files on a POSIX system.
#include "session_files/file_layer.h"

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/path_parts.h"

namespace vantiro {
namespace {

// New files: read and written by their owner, read by the others; the creation mask may take
// more away, never add.
constexpr mode_t kNewFileMode = kNewFileAccess;
// Bytes of the target's name that a hidden file's name repeats.
constexpr std::size_t kNameKept = 200;
// Names tried for a hidden file before giving up.
constexpr int kHiddenNameTries = 100;

int WriteEvery(int fd, std::string_view bytes, std::size_t* written = nullptr) {
  std::size_t done = 0;
  int error = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      break;
    }
    if (n == 0) {
      error = EIO;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (written != nullptr) *written = done;
  return error;
}

int SyncFolderOf(const std::string& folder) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return errno;
  const int result = ::fsync(dir) == 0 ? 0 : errno;
  ::close(dir);
  return result;
}

// A hidden file beside path, created afresh; removed when it goes unless Kept.
class HiddenFile {
 public:
  HiddenFile(const std::string& path, mode_t mode) {
    std::random_device seed;
    std::mt19937_64 draw(seed());
    const std::string head = FolderOf(path) + "/." + NameOf(path).substr(0, kNameKept) + ".";
    for (int k = 0; k < kHiddenNameTries; ++k) {
      std::string name = head + std::to_string(draw() % 1'000'000'000);
      fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
      if (fd_ >= 0) {
        path_ = std::move(name);
        error_ = 0;
        return;
      }
      error_ = errno;
      if (error_ != EEXIST) return;
    }
  }
  HiddenFile(const HiddenFile&) = delete;
  HiddenFile& operator=(const HiddenFile&) = delete;
  ~HiddenFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }

  // 0 when it was created.
  int error() const { return error_; }
  const std::string& path() const { return path_; }

  // Writes every byte, makes them durable and closes the file.
  int WriteAll(std::string_view bytes) {
    int error = WriteEvery(fd_, bytes);
    if (error == 0 && ::fsync(fd_) != 0) error = errno;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
  }
  // The file bears its final name: nothing to remove.
  void Kept() { path_.clear(); }

 private:
  int fd_ = -1;
  int error_ = EEXIST;
  std::string path_;
};

// Gives the hidden file's content the name path, without replacing anything there.
int Publish(HiddenFile& hidden, const std::string& path, mode_t mode) {
  // Linking claims the name atomically and fails when it is taken.
  if (::link(hidden.path().c_str(), path.c_str()) == 0) return 0;
  if (errno == EEXIST) return EEXIST;
  if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EMLINK &&
      errno != ENOSYS) {
    return errno;
  }
  // A file system without hard links: rename without replacing.
  if (::renameat2(AT_FDCWD, hidden.path().c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) ==
      0) {
    hidden.Kept();
    return 0;
  }
  if (errno == EEXIST) return EEXIST;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // Nor that: claim the name with an exclusive create, then move the written file onto it.
  const int claim = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (claim < 0) return errno;
  ::close(claim);
  if (::rename(hidden.path().c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(path.c_str());
    return error;
  }
  hidden.Kept();
  return 0;
}

class PosixFileLayer final : public FileLayer {
 public:
  int CreateNew(const std::string& path, int* fd) override {
    *fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_CLOEXEC,
                 kNewFileMode);
    return *fd < 0 ? errno : 0;
  }

  int OpenForReading(const std::string& path, int* fd) override {
    *fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    return *fd < 0 ? errno : 0;
  }

  int Describe(int fd, FileFacts* facts) override {
    struct stat st{};
    if (::fstat(fd, &st) != 0) return errno;
    facts->regular = S_ISREG(st.st_mode);
    facts->ownedByUser = st.st_uid == ::geteuid();
    facts->access = st.st_mode & 0777;
    return 0;
  }

  int TryLock(int fd) override {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EINTR) return errno;
    }
    return 0;
  }

  bool StillNamed(int fd, const std::string& path) override {
    struct stat open{};
    struct stat named{};
    if (::fstat(fd, &open) != 0 || ::lstat(path.c_str(), &named) != 0) return false;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino && open.st_nlink > 0;
  }

  int Write(int fd, std::string_view bytes, std::size_t* written) override {
    return WriteEvery(fd, bytes, written);
  }

  int DataSync(int fd) override {
    while (::fdatasync(fd) != 0) {
      if (errno != EINTR) return errno;
    }
    return 0;
  }

  int ReadAll(int fd, std::string* bytes) override {
    bytes->clear();
    char buffer[65536];
    for (off_t at = 0;;) {
      const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errno;
      if (n == 0) return 0;
      bytes->append(buffer, static_cast<std::size_t>(n));
      at += n;
    }
  }

  void Close(int fd) override { ::close(fd); }

  int Unlink(const std::string& path) override {
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
  }

  int SyncFolder(const std::string& folder) override { return SyncFolderOf(folder); }

  int ListFolder(const std::string& folder, std::vector<std::string>* names) override {
    names->clear();
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return errno;
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names->push_back(name);
    }
    ::closedir(dir);
    return 0;
  }

  int WriteNewFile(const std::string& path, std::string_view bytes, bool* writing,
                   std::uint32_t access) override {
    *writing = false;
    struct stat st{};
    if (::lstat(path.c_str(), &st) == 0) return EEXIST;
    const mode_t mode = kNewFileMode & static_cast<mode_t>(access);
    HiddenFile hidden(path, mode);
    if (hidden.error() != 0) return hidden.error();
    if (const int error = hidden.WriteAll(bytes); error != 0) {
      *writing = true;
      return error;
    }
    if (const int error = Publish(hidden, path, mode); error != 0) return error;
    SyncFolderOf(FolderOf(path));
    return 0;
  }

  std::string RunPart() override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string(stamp) + "-" + std::to_string(::getpid());
  }
};

}  // namespace

FileLayer& SystemFiles() {
  static PosixFileLayer files;
  return files;
}

}  // namespace vantiro
