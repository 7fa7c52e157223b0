/*
 * Picks the folder a run works on: a mark file beside the program decides whether that folder is
 * first filled from the program's own or taken as it is.
 */
#include "gui/installed_copy.h"

#include <filesystem>
#include <system_error>

#include "files/program_folder_fill.h"
#include "files/system_path.h"
#include "gui/personal_folder.h"

namespace vantiro::gui {
namespace {

std::string WithSeparator(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

bool Installed(const std::string& programFolder) {
  const std::string mark = WithSeparator(programFolder) + std::string(kInstalledMark);
  std::error_code error;
  // With an error code passed, a mark that cannot be examined throws nothing: it counts as
  // missing, and the copy as not installed.
  return std::filesystem::is_regular_file(SystemPath(mark), error);
}

}  // namespace

std::string RunFolder(const std::string& programFolder, const std::string& named) {
  if (!Installed(programFolder)) return WithSeparator(named.empty() ? programFolder : named);
  if (!named.empty()) {
    FillProgramFolder(programFolder, named);
    return WithSeparator(named);
  }
  const std::string own = PersonalFolder() + "/Vantiro";
  MakeProgramFolder(programFolder, own);
  return WithSeparator(own);
}

}  // namespace vantiro::gui
