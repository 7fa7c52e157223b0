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

// Puts the C runtime's stream on the console the program is attached to: its descriptor is made
// one for the console's output, and so is the system's standard handle. The stream of a window
// program may have no descriptor at all (the runtime found no handle for it at the start, and
// will not reopen such a stream): it is given its usual one, 1 or 2.
void OpenOnConsole(DWORD which, std::FILE* stream) {
  const HANDLE console = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                       0, nullptr);
  if (console == INVALID_HANDLE_VALUE) return;
  const int descriptor = ::_open_osfhandle(reinterpret_cast<intptr_t>(console), _O_WRONLY);
  if (descriptor < 0) {
    ::CloseHandle(console);
    return;
  }
  int own = ::_fileno(stream);
  if (own < 0) {
    own = which == STD_OUTPUT_HANDLE ? 1 : 2;
    stream->_file = own;
  }
  if (::_dup2(descriptor, own) == 0) {
    ::SetStdHandle(which, reinterpret_cast<HANDLE>(::_get_osfhandle(own)));
    // Each write whole, as it comes: a console shows the UTF-8 of a write, and a character cut
    // between two writes would not be shown.
    std::setvbuf(stream, nullptr, _IONBF, 0);
  }
  ::_close(descriptor);
}

// A window program has no standard output or error of its own: the streams that lead nowhere are
// opened on the console of the program that started it (a command prompt), when there is one, so
// that its help, its list of screens and its refusals of a command line are read where it was
// typed. (Some systems give a window program its parent's console already.) Started from the
// desktop, it has no console to attach to, and its streams stay as they are.
void OpenOnStartingConsole() {
  const bool out = Leads(STD_OUTPUT_HANDLE);
  const bool err = Leads(STD_ERROR_HANDLE);
  if (out && err) return;
  ::AttachConsole(ATTACH_PARENT_PROCESS);
  if (!out) OpenOnConsole(STD_OUTPUT_HANDLE, stdout);
  if (!err) OpenOnConsole(STD_ERROR_HANDLE, stderr);
}

}  // namespace

void PrepareStandardStreams() {
  OpenOnStartingConsole();
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
  ::SetConsoleOutputCP(CP_UTF8);
}

}  // namespace vantiro
