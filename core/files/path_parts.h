#pragma once
// The folder and the name that make up a file's path.
#include <string>

namespace vantiro {

// The folder part of path: "." when it has no slash, "/" when its only slash comes first.
inline std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The part of path after its last slash.
inline std::string NameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace vantiro
