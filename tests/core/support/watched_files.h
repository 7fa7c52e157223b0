#pragma once
// The system's files, watched: every call a journal or its recovery makes is written down with
// the file's name and the thread that made it, and any kind of call can be made to fail with a
// chosen error number, as on a read-only folder or a full disk.
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "session_files/file_layer.h"

namespace vantiro::testing {

class WatchedFiles final : public FileLayer {
 public:
  struct Call {
    std::string what;   // "create", "write", "datasync", "unlink", "syncfolder", ...
    std::string name;   // the file's or folder's name, without its folder
    std::string bytes;  // the bytes written
    std::thread::id thread;
  };

  // From now on, calls of this kind fail with error (0: they work again).
  void Fail(const std::string& what, int error) {
    std::lock_guard lock(mutex_);
    failing_[what] = error;
  }
  // From now on, calls of this kind on files whose name ends in suffix fail with error.
  void FailFor(const std::string& what, const std::string& suffix, int error) {
    std::lock_guard lock(mutex_);
    failingFor_[what] = {suffix, error};
  }
  // From now on the disk holds only bytes more of what is written to open files (a journal's
  // lines): a write beyond them puts on the disk what fits and fails with ENOSPC, as a full disk
  // does. Unlimited once more with Unlimited().
  void LeaveRoom(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    room_ = bytes;
  }
  void Unlimited() { LeaveRoom(kUnlimited); }
  // From now on the file of this name (without its folder) is told to belong to another user, as
  // one that another user planted in a shared folder.
  void OwnedByAnother(const std::string& name) {
    std::lock_guard lock(mutex_);
    foreign_.push_back(name);
  }
  std::vector<Call> Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  // The calls' kinds and names, as "datasync P01.parcial".
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Call& call : Calls()) names.push_back(call.what + " " + call.name);
    return names;
  }
  void Forget() {
    std::lock_guard lock(mutex_);
    calls_.clear();
  }

  int CreateNew(const std::string& path, int* fd) override {
    if (const int error = Note("create", path)) return error;
    const int error = real_.CreateNew(path, fd);
    Name(*fd, path);
    return error;
  }
  int OpenForReading(const std::string& path, int* fd) override {
    if (const int error = Note("open", path)) return error;
    const int error = real_.OpenForReading(path, fd);
    Name(*fd, path);
    return error;
  }
  int Describe(int fd, FileFacts* facts) override {
    const std::string name = Base(NameOf(fd));
    if (const int error = Note("describe", name)) return error;
    const int error = real_.Describe(fd, facts);
    std::lock_guard lock(mutex_);
    if (std::find(foreign_.begin(), foreign_.end(), name) != foreign_.end()) {
      facts->ownedByUser = false;
    }
    return error;
  }
  int TryLock(int fd) override {
    if (const int error = Note("lock", NameOf(fd))) return error;
    return real_.TryLock(fd);
  }
  bool StillNamed(int fd, const std::string& path) override { return real_.StillNamed(fd, path); }
  int Write(int fd, std::string_view bytes, std::size_t* written) override {
    *written = 0;
    if (const int error = Note("write", NameOf(fd), bytes)) return error;
    std::size_t room = 0;
    {
      std::lock_guard lock(mutex_);
      room = room_;
    }
    const bool fits = bytes.size() <= room;
    const int error = real_.Write(fd, fits ? bytes : bytes.substr(0, room), written);
    std::lock_guard lock(mutex_);
    if (room_ != kUnlimited) room_ -= std::min(room_, *written);
    return error != 0 || fits ? error : ENOSPC;
  }
  int DataSync(int fd) override {
    if (const int error = Note("datasync", NameOf(fd))) return error;
    return real_.DataSync(fd);
  }
  int ReadAll(int fd, std::string* bytes) override {
    if (const int error = Note("read", NameOf(fd))) return error;
    return real_.ReadAll(fd, bytes);
  }
  void Close(int fd) override {
    Note("close", NameOf(fd));
    real_.Close(fd);
  }
  int Unlink(const std::string& path) override {
    if (const int error = Note("unlink", path)) return error;
    return real_.Unlink(path);
  }
  int SyncFolder(const std::string& folder) override {
    if (const int error = Note("syncfolder", folder)) return error;
    return real_.SyncFolder(folder);
  }
  int ListFolder(const std::string& folder, std::vector<std::string>* names) override {
    if (const int error = Note("list", folder)) return error;
    return real_.ListFolder(folder, names);
  }
  int WriteNewFile(const std::string& path, std::string_view bytes, bool* writing,
                   std::uint32_t access) override {
    *writing = false;
    if (const int error = Note("writenew", path, bytes)) return error;
    return real_.WriteNewFile(path, bytes, writing, access);
  }
  std::string RunPart() override { return real_.RunPart(); }

 private:
  static std::string Base(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
  }
  int Note(const std::string& what, const std::string& path, std::string_view bytes = {}) {
    std::lock_guard lock(mutex_);
    calls_.push_back({what, Base(path), std::string(bytes), std::this_thread::get_id()});
    const std::string name = Base(path);
    if (const auto only = failingFor_.find(what);
        only != failingFor_.end() && name.ends_with(only->second.first)) {
      return only->second.second;
    }
    const auto failing = failing_.find(what);
    return failing == failing_.end() ? 0 : failing->second;
  }
  void Name(int fd, const std::string& path) {
    std::lock_guard lock(mutex_);
    if (fd >= 0) names_[fd] = path;
  }
  std::string NameOf(int fd) const {
    std::lock_guard lock(mutex_);
    const auto named = names_.find(fd);
    return named == names_.end() ? "?" : named->second;
  }

  static constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();

  FileLayer& real_ = SystemFiles();
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
  std::map<std::string, int> failing_;
  std::map<std::string, std::pair<std::string, int>> failingFor_;
  std::map<int, std::string> names_;
  std::vector<std::string> foreign_;
  std::size_t room_ = kUnlimited;
};

}  // namespace vantiro::testing
