#pragma once
// A folder of the user's own among the system's temporary files, made afresh for one task (so
// that nobody else can have put anything in it) and removed with what it holds when it goes: for
// a library that writes only to files of its own naming.
#include <string>

namespace vantiro {

class PrivateFolder {
 public:
  // Fails with "Cannot create file <folder>" when it cannot be made.
  PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  ~PrivateFolder();

  // The folder's path, in the core's spelling (UTF-8, "/" between folders).
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace vantiro
