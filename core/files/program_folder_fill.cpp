#include "files/program_folder_fill.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "failure.h"
#include "files/system_path.h"

namespace vantiro {
namespace {

// The path without the trailing separators it may have (the root stays as it is).
std::string Trimmed(std::string path) {
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

Failure CannotMakeFolder(const std::string& folder) {
  return Failure("N\xC3\xA3o foi poss\xC3\xADvel criar a pasta " + folder);
}

// Makes folder when nothing of that name is there; a folder (or a link to one) is used as it is.
void MakeFolder(const std::string& folder, bool withParents) {
  std::error_code error;
  if (withParents) {
    std::filesystem::create_directories(SystemPath(folder), error);
  } else {
    std::filesystem::create_directory(SystemPath(folder), error);
  }
  if (error || !std::filesystem::is_directory(SystemPath(folder), error)) {
    throw CannotMakeFolder(folder);
  }
}

// The bytes of an installed file; nothing when the entry is not a plain file (a folder).
bool ReadInstalled(FileLayer& files, const std::string& path, std::string* bytes) {
  int fd = -1;
  if (files.OpenForReading(path, &fd) != 0) throw CannotOpenFile(path);
  FileFacts facts;
  int error = files.Describe(fd, &facts);
  if (error == 0 && facts.regular) error = files.ReadAll(fd, bytes);
  files.Close(fd);
  if (error != 0) throw CannotOpenFile(path);
  return facts.regular;
}

// Copies into target every plain file of source that target has no entry of that name for.
void AddMissing(FileLayer& files, const std::string& source, const std::string& target) {
  std::vector<std::string> names;
  if (files.ListFolder(source, &names) != 0) throw CannotOpenFile(source);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const std::string to = target + "/" + name;
    std::error_code error;
    if (std::filesystem::symlink_status(SystemPath(to), error).type() !=
        std::filesystem::file_type::not_found) {
      continue;
    }
    std::string bytes;
    if (!ReadInstalled(files, source + "/" + name, &bytes)) continue;
    bool writing = false;
    const int written = files.WriteNewFile(to, bytes, &writing, kNewFileAccess);
    // EEXIST: the user made the file meanwhile, and it stays theirs.
    if (written != 0 && written != EEXIST) {
      throw Failure("N\xC3\xA3o foi poss\xC3\xADvel copiar " + source + "/" + name +
                    " para a pasta " + target);
    }
  }
}

}  // namespace

void FillProgramFolder(const std::string& installed, const std::string& folder,
                       FileLayer& files) {
  const std::string from = Trimmed(installed);
  const std::string to = Trimmed(folder);
  std::error_code error;
  if (!std::filesystem::is_directory(SystemPath(to + "/protocolos"), error)) {
    MakeFolder(to + "/protocolos", false);
    AddMissing(files, from + "/protocolos", to + "/protocolos");
  }
  MakeFolder(to + "/midia", false);
  MakeFolder(to + "/registro", false);
  AddMissing(files, from + "/midia", to + "/midia");
}

void MakeProgramFolder(const std::string& installed, const std::string& folder,
                       FileLayer& files) {
  MakeFolder(Trimmed(folder), true);
  FillProgramFolder(installed, folder, files);
}

}  // namespace vantiro
