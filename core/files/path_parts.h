#pragma once
// The folder and the name that make up a file's path.
#include <string>
#include <string_view>

namespace vantiro {

// What stands between folders and names in a path: "/" everywhere, and on Windows "\" too (on
// POSIX systems "\" is a letter of a name).
#ifdef _WIN32
inline constexpr std::string_view kFolderSeparators = "/\\";
#else
inline constexpr std::string_view kFolderSeparators = "/";
#endif

// Whether the file system tells names apart by letter case (on Windows it does not: a name in
// any case finds the file).
#ifdef _WIN32
inline constexpr bool kLetterCaseCounts = false;
#else
inline constexpr bool kLetterCaseCounts = true;
#endif

// Where the last separator of path is (npos: none).
inline std::size_t LastSeparator(std::string_view path) {
  return path.find_last_of(kFolderSeparators);
}

// The folder part of path: "." when it has no separator, "/" when its only one comes first.
inline std::string FolderOf(const std::string& path) {
  const auto slash = LastSeparator(path);
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The part of path after its last separator.
inline std::string NameOf(const std::string& path) {
  const auto slash = LastSeparator(path);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace vantiro
