#include "program_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <stdlib.h>

namespace vantiro::testing {

namespace fs = std::filesystem;

Tprogramfolder::Tprogramfolder() {
  std::string pattern = (fs::temp_directory_path() / "tobrin-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  basedir_ = pattern + "/";
  fs::copy(VANTIRO_MEDIA_DIR, basedir_ + "midia", fs::copy_options::recursive);
  fs::create_directory(basedir_ + "registro");
  fs::create_directory(basedir_ + "protocolos");
}

Tprogramfolder::~Tprogramfolder() {
  std::error_code ignored;
  fs::remove_all(basedir_, ignored);
}

std::string Tprogramfolder::Write(std::string_view relpath, std::string_view bytes) const {
  const std::string path = Path(relpath);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
  return path;
}

void Tprogramfolder::Remove(std::string_view relpath) const { fs::remove_all(Path(relpath)); }

namespace {

// The timing files and their journals.
bool IsTiming(const std::string& name) {
  return name.ends_with(".tempos.csv") || name.ends_with(".tempos.parcial");
}

std::vector<std::string> NamesIn(const std::string& folder, bool timing) {
  std::vector<std::string> names;
  if (!fs::exists(folder)) return names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (IsTiming(name) == timing) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::vector<std::string> Tprogramfolder::Records() const { return NamesIn(Path("registro"), false); }

std::vector<std::string> Tprogramfolder::TimingFiles() const {
  return NamesIn(Path("registro"), true);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace vantiro::testing
