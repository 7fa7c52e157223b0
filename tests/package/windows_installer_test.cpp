// The Windows installer under Wine on a private X display, as a lab meets it: run by
// scripts/windows-installer, never by the test suite, with VANTIRO_SETUP_EXE naming the installer.
// In a fresh Wine prefix: a silent install puts the programs into Program Files with the Start
// menu's folder "Vantiro" (the entries of tobrin and lusket, and one that opens the user's
// Documentos\Vantiro) and the uninstaller registered; the installed tobrin.exe, started by the user,
// makes Documentos\Vantiro with the media, the sample protocols and an empty record folder and
// shows its setup window; a silent uninstall removes the programs, the entries and the
// registration, and leaves the user's folder byte for byte as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "wait_until.h"
#include "wine_tobrin.h"
#include "x_display.h"

namespace vantiro {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;
using testing::ReadBytes;
using testing::WaitUntil;

constexpr const char* kInstalled = "C:\\Program Files\\Vantiro\\";
constexpr const char* kUninstallKey =
    "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vantiro";
// The Start menu entry that opens the user's Documentos\Vantiro.
constexpr const char* kFolderEntry = "Pasta Vantiro (registros e protocolos).lnk";
// The setup window's caption.
constexpr const char* kSetupWindow = "^Vantiro [0-9.]+$";

// Every entry under folder, by its path inside it: a file's bytes, "<pasta>" for a folder,
// "<link> TARGET" for a link.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).generic_string();
    if (entry.is_symlink()) {
      contents[name] = "<link> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      contents[name] = "<pasta>";
    } else {
      contents[name] = ReadBytes(entry.path());
    }
  }
  return contents;
}

// What differs from before to after: "removed NAME", "added NAME", "changed NAME".
std::vector<std::string> Changes(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
  std::vector<std::string> changes;
  for (const auto& [name, content] : before) {
    const auto found = after.find(name);
    if (found == after.end()) {
      changes.push_back("removed " + name);
    } else if (found->second != content) {
      changes.push_back("changed " + name);
    }
  }
  for (const auto& entry : after) {
    if (before.count(entry.first) == 0) changes.push_back("added " + entry.first);
  }
  return changes;
}

// The names of the plain files directly in folder, sorted.
std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Whether a shortcut file holds an ASCII text: in UTF-16 (little-endian), as it holds its
// arguments, or in the system's code page, as it may hold a target's path.
bool Holds(const std::string& shortcut, const std::string& text) {
  std::string utf16;
  for (const char c : text) {
    utf16 += c;
    utf16 += '\0';
  }
  return shortcut.find(text) != std::string::npos || shortcut.find(utf16) != std::string::npos;
}

// A fresh Wine prefix and home on a private display; every Wine command is bounded in time.
class WindowsInstaller : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* setup = std::getenv("VANTIRO_SETUP_EXE");
    ASSERT_NE(setup, nullptr) << "VANTIRO_SETUP_EXE names no installer";
    setup_ = fs::absolute(setup);
    ASSERT_TRUE(fs::is_regular_file(setup_)) << setup_;
    fs::create_directories(work / "home");
    ::setenv("HOME", work.Path("home").c_str(), 1);
    ::setenv("WINEPREFIX", work.Path("prefix").c_str(), 1);
    ::setenv("WINEDEBUG", "-all", 1);
    // No download offers for Wine's .NET and HTML engines.
    ::setenv("WINEDLLOVERRIDES", "mscoree=;mshtml=", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(Wine({"wineboot", "--init"})) << "the Wine prefix could not be made";
  }
  void TearDown() override { display.Run({"timeout", "60", "wineserver", "-k"}); }

  // Runs a Wine command, then waits until every program of the prefix has ended.
  std::optional<std::string> Wine(const std::vector<std::string>& command) {
    std::vector<std::string> argv{"timeout", "300"};
    argv.insert(argv.end(), command.begin(), command.end());
    std::optional<std::string> out = display.Run(argv);
    if (!display.Run({"timeout", "300", "wineserver", "-w"})) return std::nullopt;
    return out;
  }
  fs::path DriveC() const { return work / "prefix/drive_c"; }
  fs::path ProgramFolder() const { return DriveC() / "Program Files/Vantiro"; }
  fs::path StartMenu() const {
    return DriveC() / "ProgramData/Microsoft/Windows/Start Menu/Programs";
  }
  fs::path MenuFolder() const { return StartMenu() / "Vantiro"; }
  // The user's Documents folder, as Wine tells it.
  fs::path Documents() {
    const std::optional<std::string> out =
        display.Run({"timeout", "120", "wine", "cmd", "/c", "echo", "%USERPROFILE%"});
    if (!out) return {};
    std::string profile = *out;
    while (!profile.empty() && (profile.back() == '\n' || profile.back() == '\r')) {
      profile.pop_back();
    }
    const std::optional<std::string> unix = display.Run({"winepath", "-u", profile});
    if (!unix) return {};
    return fs::path(unix->substr(0, unix->find('\n'))) / "Documents";
  }

  testing::TempFolder work;
  testing::XDisplay display;
  fs::path setup_;
};

TEST_F(WindowsInstaller, InstallsRunsOnTheUsersDocumentsAndUninstallsLeavingThemAlone) {
  // The silent install.
  ASSERT_TRUE(Wine({"wine", setup_.string(), "/S"})) << "the installer failed";
  for (const char* file : {"tobrin.exe", "lusket.exe", "vantiro.exe", "instalado.txt",
                           "tobrin.ico", "lusket.ico", "desinstalar.exe", "midia/fundoa.jpg",
                           "midia/musica.mid", "protocolos/demonstracao.txt"}) {
    EXPECT_TRUE(fs::is_regular_file(ProgramFolder() / file)) << file;
  }
  EXPECT_FALSE(fs::exists(ProgramFolder() / "registro")) << "records have no place there";
  // The Start menu's folder holds the three entries, and nothing is left loose in Programs.
  EXPECT_EQ(FileNames(MenuFolder()),
            (std::vector<std::string>{"Criador de protocolos.lnk",
                                      std::string(kFolderEntry),
                                      "Sessão de experimento.lnk"}));
  EXPECT_FALSE(fs::exists(StartMenu() / "Sessão de experimento.lnk"));
  EXPECT_FALSE(fs::exists(StartMenu() / "Criador de protocolos.lnk"));
  EXPECT_TRUE(Holds(ReadBytes(MenuFolder() / "Sessão de experimento.lnk"), "tobrin.exe"));
  EXPECT_TRUE(Holds(ReadBytes(MenuFolder() / "Criador de protocolos.lnk"), "lusket.exe"));
  const std::string folderEntry = ReadBytes(MenuFolder() / kFolderEntry);
  EXPECT_TRUE(Holds(folderEntry, "explorer.exe"));
  EXPECT_TRUE(Holds(folderEntry, "shell:Personal\\Vantiro"));
  const std::optional<std::string> registered =
      display.Run({"wine", "reg", "query", kUninstallKey, "/v", "UninstallString"});
  ASSERT_TRUE(registered) << "no uninstaller registered";
  EXPECT_NE(registered->find("desinstalar.exe"), std::string::npos) << *registered;

  // The installed tobrin, started by the user, makes the user's folder and shows its window.
  const fs::path documents = Documents();
  ASSERT_FALSE(documents.empty()) << "Wine tells no Documents folder";
  const fs::path user = documents / "Vantiro";
  ASSERT_FALSE(fs::exists(user));
  const std::vector<std::string> media = FileNames(ProgramFolder() / "midia");
  const std::vector<std::string> protocols = FileNames(ProgramFolder() / "protocolos");
  ASSERT_FALSE(media.empty());
  display.Start("wine", work.Path("home"), {std::string(kInstalled) + "tobrin.exe"});
  EXPECT_TRUE(WaitUntil(
      [&] {
        return fs::is_directory(user / "registro") && FileNames(user / "midia") == media &&
               FileNames(user / "protocolos") == protocols;
      },
      std::chrono::minutes(2), std::chrono::milliseconds(100)))
      << "no complete " << user;
  EXPECT_TRUE(display.DismissBox(testing::kMusicReport, seconds(60)));
  EXPECT_NE(display.WaitForWindow(kSetupWindow, 0, seconds(120)), 0UL) << "no setup window";
  EXPECT_EQ(ReadBytes(user / "midia/fundoa.jpg"), ReadBytes(ProgramFolder() / "midia/fundoa.jpg"));
  EXPECT_TRUE(FileNames(user / "registro").empty());
  // The program is ended as the session's end would not need: the test is done with it.
  display.Run({"timeout", "60", "wineserver", "-k"});
  ASSERT_TRUE(display.Run({"timeout", "300", "wineserver", "-w"}));

  // The user's own files, which the uninstall must leave as they are.
  testing::WriteBytes(user / "registro/Ana12.txt", "registro\r\n");
  testing::WriteBytes(user / "protocolos/demonstracao.txt", "meu protocolo\r\n");
  const auto before = Contents(user);

  // The silent uninstall: the uninstaller goes on from a copy of itself, which the wait covers.
  ASSERT_TRUE(Wine({"wine", std::string(kInstalled) + "desinstalar.exe", "/S"}));
  EXPECT_FALSE(fs::exists(ProgramFolder())) << "the programs' folder is still there";
  EXPECT_FALSE(fs::exists(MenuFolder())) << "the Start menu's folder is still there";
  EXPECT_FALSE(display.Run({"wine", "reg", "query", kUninstallKey})) << "still registered";
  EXPECT_EQ(Changes(before, Contents(user)), std::vector<std::string>{})
      << "the uninstall changed the user's folder";
}

}  // namespace
}  // namespace vantiro
