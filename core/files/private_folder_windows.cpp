#include "files/private_folder.h"

#include <windows.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "failure.h"
#include "files/system_path.h"
#include "files/wide_names.h"

namespace vantiro {

PrivateFolder::PrivateFolder() {
  // The user's temporary folder lies in the user's profile, which others cannot read; a folder
  // made there by name, that did not exist before, is the user's alone.
  wchar_t base[MAX_PATH + 1];
  const DWORD length = ::GetTempPathW(MAX_PATH + 1, base);
  if (length == 0 || length > MAX_PATH) throw CannotCreateFile("%TEMP%");
  std::random_device seed;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::wstring name =
        std::wstring(base, length) + L"vantiro-" + std::to_wstring(seed()) + L"-" +
        std::to_wstring(::GetCurrentProcessId());
    if (::CreateDirectoryW(name.c_str(), nullptr)) {
      path_ = Utf8Name(name);
      for (char& c : path_) {
        if (c == '\\') c = '/';
      }
      return;
    }
    if (::GetLastError() != ERROR_ALREADY_EXISTS) throw CannotCreateFile(Utf8Name(name));
  }
  throw CannotCreateFile(Utf8Name(base));
}

PrivateFolder::~PrivateFolder() {
  std::error_code error;
  std::filesystem::remove_all(SystemPath(path_), error);
}

}  // namespace vantiro
