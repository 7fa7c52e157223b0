#include "files/private_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "failure.h"
#include "files/system_path.h"

namespace vantiro {

PrivateFolder::PrivateFolder() {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) base = "/tmp";
  // mkdtemp makes the folder exclusively, readable, writable and searchable by its owner only.
  std::string pattern = (base / "vantiro-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw CannotCreateFile(pattern);
  path_ = CorePath(std::filesystem::path(pattern));
}

PrivateFolder::~PrivateFolder() {
  std::error_code error;
  std::filesystem::remove_all(SystemPath(path_), error);
}

}  // namespace vantiro
