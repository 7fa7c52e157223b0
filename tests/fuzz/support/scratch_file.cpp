/*
 * Creates a uniquely named folder on first use and writes each input into it, overwriting files of
 * the same name. Both public functions go through one static folder object, whose destructor
 * deletes the tree at normal exit; an abort skips that.
 */
#include "scratch_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace vantiro::fuzz {
namespace {

namespace fs = std::filesystem;

class Tscratchfolder {
 public:
  Tscratchfolder() {
    const fs::path base = fs::is_directory("/dev/shm") && access("/dev/shm", W_OK) == 0
                              ? fs::path("/dev/shm")
                              : fs::temp_directory_path();
    std::string pattern = (base / "vantiro-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("scratch folder");
      std::abort();
    }
    path_ = pattern;
  }
  ~Tscratchfolder() {
    // With an error code, a failed removal cannot throw out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

const Tscratchfolder& Folder() {
  static const Tscratchfolder folder;
  return folder;
}

}  // namespace

const std::string& ScratchFolder() {
  static const std::string path = Folder().path().string();
  return path;
}

std::string WriteScratchFile(std::string_view name, std::string_view bytes) {
  const std::string path = (Folder().path() / name).string();
  // The fclose result counts too, since buffered bytes may only be written then.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  // An empty input may come without any bytes behind it (a null pointer), which fwrite must not
  // be given.
  if (file == nullptr ||
      (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) ||
      std::fclose(file) != 0) {
    std::perror(path.c_str());
    std::abort();
  }
  return path;
}

}  // namespace vantiro::fuzz
