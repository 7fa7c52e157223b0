#pragma once
// A program folder for one test: the default media set in "midia/", an empty "registro/" and
// "protocolos/", as the runner finds them beside itself. Removed with everything in it.
#include <string>
#include <string_view>
#include <vector>

#include "temp_folder.h"

namespace vantiro::testing {

class ProgramFolder {
 public:
  ProgramFolder();

  // The folder, ending in "/": the runner's basedir.
  std::string basedir() const { return folder_.Base(); }
  // The full path of relpath inside the folder.
  std::string Path(std::string_view relpath) const { return folder_.Path(relpath); }
  // Writes bytes to relpath inside the folder and gives its full path.
  std::string Write(std::string_view relpath, std::string_view bytes) const {
    return folder_.Write(relpath, bytes);
  }
  void Remove(std::string_view relpath) const;
  // The names of the files in "registro/" but the timing files and their journals: the records
  // and their journals.
  std::vector<std::string> Records() const;
  // The names of the timing files and their journals in "registro/".
  std::vector<std::string> TimingFiles() const;

 private:
  TempFolder folder_;
};

}  // namespace vantiro::testing
