#pragma once
// File names on Windows: the system takes them as UTF-16, the core spells them in UTF-8, so that
// every name, whatever its letters, goes to the system and back unchanged. Windows only.
#include <string>
#include <string_view>

namespace vantiro {

// The UTF-16 spelling of a UTF-8 path; empty when path is empty or not valid UTF-8.
std::wstring WideName(std::string_view path);
// The UTF-8 spelling of a UTF-16 name.
std::string Utf8Name(std::wstring_view name);
// At most the first most bytes of a UTF-8 name, cut at the end of a character, so that the part
// is a name of its own.
std::string CutAtCharacter(std::string_view name, std::size_t most);
// The error number of <cerrno> that stands for a Windows error code (GetLastError).
int ErrnoOfWindowsError(unsigned long error);

}  // namespace vantiro
