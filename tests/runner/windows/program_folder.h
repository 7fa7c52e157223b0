#pragma once
// A program folder for one test: the default media set in "midia/", an empty "registro/" and
// "protocolos/", as the runner finds them beside itself. Removed with everything in it.
#include <string>
#include <string_view>
#include <vector>

namespace vantiro::testing {

class Tprogramfolder {
 public:
  Tprogramfolder();
  Tprogramfolder(const Tprogramfolder&) = delete;
  Tprogramfolder& operator=(const Tprogramfolder&) = delete;
  ~Tprogramfolder();

  // The folder, ending in "/": the runner's basedir.
  const std::string& basedir() const { return basedir_; }
  // The full path of relpath inside the folder.
  std::string Path(std::string_view relpath) const { return basedir_ + std::string(relpath); }
  // Writes bytes to relpath inside the folder and gives its full path.
  std::string Write(std::string_view relpath, std::string_view bytes) const;
  void Remove(std::string_view relpath) const;
  // The names of the files in "registro/" but the timing files and their journals: the records
  // and their journals.
  std::vector<std::string> Records() const;
  // The names of the timing files and their journals in "registro/".
  std::vector<std::string> TimingFiles() const;

 private:
  std::string basedir_;
};

// The bytes of a file; throws when it cannot be read.
std::string ReadBytes(const std::string& path);

}  // namespace vantiro::testing
