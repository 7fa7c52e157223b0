// tobrin.exe and lusket.exe are window programs: started from a command prompt without a
// redirection they have no standard output or error of their own, and write their answers to the
// console of the command prompt that started them. Here the test stands in for the command
// prompt: it opens a console of its own, starts the program on it without standard handles, and
// reads what the console shows. Windows only.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/wide_names.h"

namespace vantiro::testing {
namespace {

constexpr SHORT kColumns = 200;
constexpr SHORT kRows = 100;

// A console of the test's own, in place of the one it may have; the test's standard handles keep
// leading where they led, so that its own report is not written into the console.
class ConsoleOfItsOwn {
 public:
  ConsoleOfItsOwn() {
    for (int i = 0; i < 3; ++i) own_[i] = ::GetStdHandle(kStandard[i]);
    ::FreeConsole();
    open_ = ::AllocConsole() != FALSE;
    for (int i = 0; i < 3; ++i) {
      console_[i] = ::GetStdHandle(kStandard[i]);
      ::SetStdHandle(kStandard[i], own_[i]);
    }
    if (!open_) return;
    screen_ = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    // Wide enough that no line of a help text is broken.
    ::SetConsoleScreenBufferSize(screen_, COORD{kColumns, kRows});
  }
  // The console's own standard handles are given back before it is freed, which may close them.
  ~ConsoleOfItsOwn() {
    if (screen_ != INVALID_HANDLE_VALUE) ::CloseHandle(screen_);
    for (int i = 0; i < 3; ++i) ::SetStdHandle(kStandard[i], console_[i]);
    ::FreeConsole();
    for (int i = 0; i < 3; ++i) ::SetStdHandle(kStandard[i], own_[i]);
  }
  ConsoleOfItsOwn(const ConsoleOfItsOwn&) = delete;
  ConsoleOfItsOwn& operator=(const ConsoleOfItsOwn&) = delete;

  bool Open() const { return open_ && screen_ != INVALID_HANDLE_VALUE; }

  void Clear() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    ::GetConsoleScreenBufferInfo(screen_, &info);
    DWORD written = 0;
    ::FillConsoleOutputCharacterW(screen_, L' ',
                                  static_cast<DWORD>(info.dwSize.X) * info.dwSize.Y, COORD{0, 0},
                                  &written);
    ::SetConsoleCursorPosition(screen_, COORD{0, 0});
  }

  // What the console shows, a line a row, without the spaces that end the rows.
  std::string Text() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    ::GetConsoleScreenBufferInfo(screen_, &info);
    std::string text;
    std::vector<wchar_t> row(static_cast<std::size_t>(info.dwSize.X));
    for (SHORT y = 0; y <= info.dwCursorPosition.Y && y < info.dwSize.Y; ++y) {
      DWORD read = 0;
      ::ReadConsoleOutputCharacterW(screen_, row.data(), static_cast<DWORD>(row.size()),
                                    COORD{0, y}, &read);
      std::wstring line(row.data(), read);
      line.erase(line.find_last_not_of(L' ') + 1);
      text += Utf8Name(line) + "\n";
    }
    return text;
  }

 private:
  static constexpr DWORD kStandard[3] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  HANDLE own_[3] = {};
  HANDLE console_[3] = {};
  bool open_ = false;
  HANDLE screen_ = INVALID_HANDLE_VALUE;
};

// Starts the staged program as a command prompt starts a window program: without standard
// handles of its own; gives its exit status.
int RunWithoutStandardHandles(const std::string& program, const std::vector<std::string>& args) {
  std::wstring line = L"\"" + WideName(std::string(VANTIRO_APP_DIR) + "/" + program + ".exe") + L"\"";
  for (const std::string& arg : args) line += L" " + WideName(arg);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
    ADD_FAILURE() << "cannot start " << program << ": error " << ::GetLastError();
    return -1;
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

struct ConsoleAnswer {
  std::string program;
  std::vector<std::string> args;
  int status;
  std::vector<std::string> shown;  // texts the console shows
};

TEST(StartingConsole, WindowProgramsAnswerOnTheConsoleThatStartedThem) {
  ConsoleOfItsOwn console;
  ASSERT_TRUE(console.Open()) << "no console: error " << ::GetLastError();
  const std::vector<ConsoleAnswer> answers = {
      {"tobrin", {"--help"}, 0, {"Uso: tobrin [--pasta PASTA] [--tela N]", "--telas"}},
      {"lusket", {"--help"}, 0, {"Uso: lusket [--pasta PASTA]", "PASTA/registro"}},
      {"tobrin", {"--version"}, 0, {"tobrin 2."}},
      {"tobrin", {"--fast"}, 2, {"tobrin: opção desconhecida: --fast", "Uso: tobrin [--pasta PASTA]"}},
      {"lusket", {"--tela", "1"}, 2, {"lusket: opção desconhecida: --tela", "Uso: lusket [--pasta PASTA]"}},
      // Answered once the window system is known.
      {"tobrin", {"--telas"}, 0, {"1: ", ", principal"}},
      {"tobrin", {"--tela", "9"}, 2, {"tobrin: a tela 9 não existe; o sistema tem 1 tela"}},
  };
  for (const ConsoleAnswer& answer : answers) {
    std::string line = answer.program;
    for (const std::string& arg : answer.args) line += " " + arg;
    SCOPED_TRACE(line);
    console.Clear();
    EXPECT_EQ(RunWithoutStandardHandles(answer.program, answer.args), answer.status);
    const std::string shown = console.Text();
    for (const std::string& text : answer.shown) {
      EXPECT_NE(shown.find(text), std::string::npos) << "the console shows:\n" << shown;
    }
  }
}

// Started from the desktop, with no console to write to, the programs still answer with their
// exit status, and end.
TEST(StartingConsole, WithoutAConsoleTheProgramsStillEndWithTheirStatus) {
  ::FreeConsole();
  EXPECT_EQ(RunWithoutStandardHandles("tobrin", {"--help"}), 0);
  EXPECT_EQ(RunWithoutStandardHandles("lusket", {"--fast"}), 2);
  EXPECT_EQ(RunWithoutStandardHandles("tobrin", {"--telas"}), 0);
}

}  // namespace
}  // namespace vantiro::testing
