/*
 * Carries out the file operations through POSIX calls on plain descriptors, which the caller holds
 * and must close. Failures come back as errno values, except that StillNamed answers false and
 * WriteNewFile keeps its own way of reporting. The object has no state, so one instance serves the
 * whole program.
 */
#include "files/file_layer.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_write.h"

namespace vantiro {
namespace {

class SystemFileLayer final : public FileLayer {
 public:
  // O_EXCL makes the check for an existing name and the creation one step, so two processes cannot
  // both create it. O_APPEND sends each write to the file's current end.
  int CreateNew(const std::string& path, int* fd) override {
    *fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0666);
    return *fd < 0 ? errno : 0;
  }

  int OpenForReading(const std::string& path, int* fd) override {
    *fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return *fd < 0 ? errno : 0;
  }

  int TryLock(int fd) override {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EINTR) return errno;
    }
    return 0;
  }

  // A name can be removed and created anew while fd stays open; device and inode together tell the
  // two files apart. If either cannot be examined, the answer is false.
  bool StillNamed(int fd, const std::string& path) override {
    struct stat open{};
    struct stat named{};
    if (::fstat(fd, &open) != 0 || ::stat(path.c_str(), &named) != 0) return false;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino && open.st_nlink > 0;
  }

  // A write may take only part of the bytes, so the loop goes on from done. After an error, the
  // part already written stays in the file.
  int Write(int fd, std::string_view bytes) override {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errno;
      // No progress counts as a failure; otherwise the loop could spin for ever.
      if (n == 0) return EIO;
      done += static_cast<std::size_t>(n);
    }
    return 0;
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
      // pread uses its own offset, so the descriptor's position neither matters nor moves.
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

  int SyncFolder(const std::string& folder) override {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return errno;
    // errno is saved before close, which could overwrite it.
    const int result = ::fsync(dir) == 0 ? 0 : errno;
    ::close(dir);
    return result;
  }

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

  bool WriteNewFile(const std::string& path, std::string_view bytes) override {
    // Qualified to reach the free function; the bare name would call this method again without
    // end.
    return vantiro::WriteNewFile(path, bytes);
  }
};

}  // namespace

FileLayer& SystemFiles() {
  static SystemFileLayer files;
  return files;
}

}  // namespace vantiro
