// The personal folder on Windows: the user's Documents folder (FOLDERID_Documents), wherever the
// user or the lab moved it, in the system's own spelling, as UTF-8.
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <string>

#include "failure.h"
#include "gui/personal_folder.h"

namespace vantiro::gui {
namespace {

Failure Unknown() {
  return Failure("a pasta Documentos do usu\xC3\xA1rio n\xC3\xA3o \xC3\xA9 conhecida");
}

std::string Utf8(const wchar_t* wide) {
  const int size = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, -1, nullptr, 0,
                                         nullptr, nullptr);
  if (size <= 1) throw Unknown();
  std::string text(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, -1, text.data(), size, nullptr,
                        nullptr);
  text.resize(static_cast<std::size_t>(size - 1));
  return text;
}

}  // namespace

std::string PersonalFolder() {
  PWSTR wide = nullptr;
  const HRESULT result = ::SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_CREATE, nullptr, &wide);
  if (FAILED(result) || wide == nullptr) {
    ::CoTaskMemFree(wide);
    throw Unknown();
  }
  std::string folder;
  try {
    folder = Utf8(wide);
  } catch (...) {
    ::CoTaskMemFree(wide);
    throw;
  }
  ::CoTaskMemFree(wide);
  for (char& c : folder) {
    if (c == '\\') c = '/';
  }
  while (folder.size() > 3 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace vantiro::gui
