// Running a staged program on Windows: CreateProcessW with the command line quoted as Windows
// programs read it, its outputs to files.
#include "program_run.h"

#include <windows.h>

#include <stdexcept>
#include <string>

#include "files/file_write.h"
#include "files/wide_names.h"
#include "temp_folder.h"

namespace vantiro::testing {
namespace {

// A word of a command line as the C runtime splits it again: quoted, with the backslashes before
// a quote (or before the closing quote) doubled.
std::wstring Quoted(const std::wstring& word) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') backslashes = backslashes * 2 + 1;
    quoted.append(backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

HANDLE Inheritable(const std::string& path) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const HANDLE handle = ::CreateFileW(WideName(path).c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot create " + path);
  return handle;
}

}  // namespace

ProgramRun RunStagedProgram(const std::string& name, const std::vector<std::string>& args,
                            const std::string& folder,
                            const std::vector<std::string>& environment) {
  TempFolder outputs;
  const std::string outPath = outputs.Path("out");
  const std::string errPath = outputs.Path("err");
  const std::string program = std::string(VANTIRO_APP_DIR) + "/" + name + ".exe";

  std::wstring line = Quoted(WideName(program));
  for (const std::string& arg : args) line += L" " + Quoted(WideName(arg));

  // The environment without any Qt setting (the display stays: every Windows program has one),
  // and with the entries asked for.
  std::wstring block;
  if (LPWCH system = ::GetEnvironmentStringsW()) {
    for (const wchar_t* entry = system; *entry != L'\0'; entry += wcslen(entry) + 1) {
      if (std::wstring_view(entry).starts_with(L"QT_")) continue;
      block += entry;
      block += L'\0';
    }
    ::FreeEnvironmentStringsW(system);
  }
  for (const std::string& entry : environment) {
    block += WideName(entry);
    block += L'\0';
  }
  block += L'\0';

  const HANDLE out = Inheritable(outPath);
  const HANDLE err = Inheritable(errPath);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  const std::wstring start = WideName(folder);
  const BOOL started = ::CreateProcessW(
      nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW,
      block.data(), folder.empty() ? nullptr : start.c_str(), &startup, &process);
  const DWORD error = started ? 0 : ::GetLastError();
  ::CloseHandle(out);
  ::CloseHandle(err);
  if (!started) {
    throw std::runtime_error("cannot start " + program + ": error " + std::to_string(error));
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);

  ProgramRun run;
  run.status = static_cast<int>(code);
  run.out = ReadWholeFile(outPath);
  run.err = ReadWholeFile(errPath);
  return run;
}

}  // namespace vantiro::testing
