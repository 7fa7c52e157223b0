/*
 * Fills a test's folder with a copy of the default media and splits the names in "registro/" into
 * timing files and the rest.
 */
#include "program_folder.h"

#include <algorithm>
#include <filesystem>

namespace vantiro::testing {

namespace fs = std::filesystem;

ProgramFolder::ProgramFolder() {
  fs::copy(VANTIRO_MEDIA_DIR, Path("midia"), fs::copy_options::recursive);
  fs::create_directory(Path("registro"));
  fs::create_directory(Path("protocolos"));
}

// Takes a file or a whole folder; a missing path is no error.
void ProgramFolder::Remove(std::string_view relpath) const { fs::remove_all(Path(relpath)); }

namespace {

// The timing files and their journals.
bool IsTiming(const std::string& name) {
  return name.ends_with(".tempos.csv") || name.ends_with(".tempos.parcial");
}

std::vector<std::string> NamesIn(const std::string& folder, bool timing) {
  std::vector<std::string> names;
  // Iterating a missing folder would throw, so it counts as empty.
  if (!fs::exists(folder)) return names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    // "a.tempos.csv" is kept when timing is true, "a.txt" when it is false.
    if (IsTiming(name) == timing) names.push_back(std::move(name));
  }
  // directory_iterator promises no order; sorting makes the lists comparable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::vector<std::string> ProgramFolder::Records() const { return NamesIn(Path("registro"), false); }

std::vector<std::string> ProgramFolder::TimingFiles() const {
  return NamesIn(Path("registro"), true);
}

}  // namespace vantiro::testing
