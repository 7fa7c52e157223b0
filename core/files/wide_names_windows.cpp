/*
 * Converts file names between UTF-8 and UTF-16 through the Windows API, shortens UTF-8 names
 * without splitting a character, and maps Windows error codes to errno values. Both conversions
 * call the system twice, first to learn the size and then to fill a string of that size. The
 * functions share no state.
 */
#include "files/wide_names.h"

#include <windows.h>

#include <cerrno>

namespace vantiro {

std::wstring WideName(std::string_view path) {
  if (path.empty()) return {};
  // The flag makes malformed UTF-8 fail with size 0 instead of being replaced, so an empty result
  // can mean bad input as well as an empty path.
  const int size = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                                         static_cast<int>(path.size()), nullptr, 0);
  if (size <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                        static_cast<int>(path.size()), wide.data(), size);
  return wide;
}

std::string Utf8Name(std::wstring_view name) {
  if (name.empty()) return {};
  // The length is passed explicitly, so the size counts no terminating null.
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(name.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), utf8.data(),
                        size, nullptr, nullptr);
  return utf8;
}

std::string CutAtCharacter(std::string_view name, std::size_t most) {
  if (name.size() <= most) return std::string(name);
  // name[end] is the first byte left out: "aé" (61 C3 A9) cut at 2 steps back from A9 to C3 and
  // keeps "a".
  std::size_t end = most;
  // Back from the cut past the continuation bytes (10xxxxxx) of the character it falls in.
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return std::string(name.substr(0, end));
}

int ErrnoOfWindowsError(unsigned long error) {
  switch (error) {
    case ERROR_SUCCESS: return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE:
    // Set by a conversion that meets malformed UTF-8: such a name counts as not found.
    case ERROR_NO_UNICODE_TRANSLATION:
      return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_DELETE_PENDING:
      return EACCES;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_LOCK_VIOLATION:
    case ERROR_IO_PENDING:
      return EWOULDBLOCK;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_CANT_RESOLVE_FILENAME:
      return ELOOP;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    default:
      return EIO;
  }
}

}  // namespace vantiro
