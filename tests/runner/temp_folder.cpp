/*
 * Creates a uniquely named folder under the system's temporary directory, builds paths and writes
 * files inside it, and deletes the whole tree on destruction.
 */
#include "temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace vantiro::testing {

Ttempfolder::Ttempfolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vantiro-runner-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so pattern holds the real path only after this call.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  folder_ = pattern;
}

Ttempfolder::~Ttempfolder() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::string Ttempfolder::Path(std::string_view name) const {
  return folder_ + "/" + std::string(name);
}

std::string Ttempfolder::Write(std::string_view name, std::string_view bytes) const {
  const std::string path = Path(name);
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

}  // namespace vantiro::testing
