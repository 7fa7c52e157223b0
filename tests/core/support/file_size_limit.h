#pragma once
// While it lives, no file of the process may grow beyond a number of bytes: a write past the
// limit fails as on a full disk (the signal the kernel would send is ignored meanwhile). POSIX
// only: Windows has no such limit, and its tests of a full disk do not run there.
#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>

namespace vantiro::testkit {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, savedHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*savedHandler_)(int) = nullptr;
};

}  // namespace vantiro::testkit

#endif  // _WIN32
