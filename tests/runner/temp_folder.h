#pragma once
// A fresh folder for one test's files, removed with everything in it afterwards.
#include <string>
#include <string_view>

namespace vantiro::testing {

class Ttempfolder {
 public:
  Ttempfolder();
  Ttempfolder(const Ttempfolder&) = delete;
  Ttempfolder& operator=(const Ttempfolder&) = delete;
  ~Ttempfolder();

  // The full path of name inside the folder.
  std::string Path(std::string_view name) const;
  // Writes bytes to name inside the folder and gives its full path.
  std::string Write(std::string_view name, std::string_view bytes) const;

 private:
  std::string folder_;
};

}  // namespace vantiro::testing
