#include "files/program_words.h"

#include <windows.h>
#include <shellapi.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "files/wide_names.h"

namespace vantiro {

std::vector<std::string> ProgramWords(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv + 1, argv + argc);
  std::vector<std::string> words;
  for (int i = 1; i < count; ++i) words.push_back(Utf8Name(wide[i]));
  ::LocalFree(wide);
  return words;
}

namespace {

// Whether a standard handle leads somewhere. A window program (tobrin, lusket) started from a
// command prompt or from the desktop has none, unless its output was redirected.
bool Leads(DWORD which) {
  const HANDLE handle = ::GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// A window program has no console of its own: the standard streams that lead nowhere are opened
// on the console of the program that started it (a command prompt), when there is one, so that
// its help, its list of screens and its refusals of a command line are read where it was typed.
void OpenOnStartingConsole() {
  const bool out = Leads(STD_OUTPUT_HANDLE);
  const bool err = Leads(STD_ERROR_HANDLE);
  if ((out && err) || !::AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (!out) std::freopen("CONOUT$", "w", stdout);
  if (!err && std::freopen("CONOUT$", "w", stderr) != nullptr) {
    std::setvbuf(stderr, nullptr, _IONBF, 0);
  }
}

}  // namespace

void PrepareStandardStreams() {
  OpenOnStartingConsole();
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
  ::SetConsoleOutputCP(CP_UTF8);
}

}  // namespace vantiro
