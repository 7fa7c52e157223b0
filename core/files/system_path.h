#pragma once
// The core's paths, spelled in UTF-8 with "/" between folders, as the standard library's paths
// and back: the same bytes on every system (on Windows the system's UTF-16 names).
#include <filesystem>
#include <string>
#include <string_view>

namespace vantiro {

inline std::filesystem::path SystemPath(std::string_view path) {
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

inline std::string CorePath(const std::filesystem::path& path) {
  const std::u8string spelled = path.generic_u8string();
  return std::string(spelled.begin(), spelled.end());
}

// A core path as people read it on this system, in the programs' windows and messages: with the
// system's own separator between folders ("C:\Users\Ana\Vantiro\registro" on Windows; unchanged
// where the separator is "/").
inline std::string ShownPath(std::string path) {
  if constexpr (std::filesystem::path::preferred_separator != '/') {
    for (char& c : path) {
      if (c == '/') c = static_cast<char>(std::filesystem::path::preferred_separator);
    }
  }
  return path;
}

}  // namespace vantiro
