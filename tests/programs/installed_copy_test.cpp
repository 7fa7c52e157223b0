// The installed copy of tobrin and lusket, told by the file instalado.txt beside them (as the
// Windows installer writes it), run from an installed folder of their own with a fresh home: a
// start without a command line makes and fills the user's folder ($HOME/Vantiro here, where the
// personal folder is the home), one with --pasta fills the folder named and makes no other, and
// --version makes nothing.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "wait_until.h"

extern char** environ;

namespace vantiro {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::WaitUntil;
using Names = std::vector<std::string>;

Names FileNames(const fs::path& folder) {
  Names names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// An installed folder with copies of the staged programs, media and sample protocols, the mark
// of the installed copy, and a fresh home.
class InstalledCopy : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const fs::path app = VANTIRO_APP_DIR;
    fs::create_directories(root / "instalado");
    fs::create_directories(root / "casa");
    for (const char* program : {"tobrin", "lusket"}) {
      fs::copy_file(app / program, root / "instalado" / program);
    }
    fs::copy(app / "midia", root / "instalado/midia", fs::copy_options::recursive);
    fs::copy(app / "protocolos", root / "instalado/protocolos", fs::copy_options::recursive);
    testing::WriteBytes(root / "instalado/instalado.txt", "instalado\r\n");
  }
  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  // Starts the installed program with args, its home the fresh one.
  void Start(const std::vector<std::string>& args) {
    std::vector<std::string> words{root.Path("instalado/") + GetParam()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<std::string> env{"HOME=" + root.Path("casa")};
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::string(*e).rfind("HOME=", 0) != 0) env.emplace_back(*e);
    }
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    ASSERT_EQ(::posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), envp.data()), 0);
  }
  // The program's exit status once it ended by itself; -1 when it did not within the limit.
  int Ended() {
    int status = 0;
    const bool ended = WaitUntil([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; },
                                 std::chrono::seconds(30));
    if (!ended) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Waits until folder holds registro/ and a copy of every installed media file and sample
  // protocol.
  bool Filled(const fs::path& folder) {
    const Names media = FileNames(root / "instalado/midia");
    const Names protocols = FileNames(root / "instalado/protocolos");
    return WaitUntil(
        [&] {
          return fs::is_directory(folder / "registro") && FileNames(folder / "midia") == media &&
                 FileNames(folder / "protocolos") == protocols;
        },
        std::chrono::seconds(30), std::chrono::milliseconds(20));
  }

  testing::TempFolder root;
  pid_t pid_ = -1;
};

TEST_P(InstalledCopy, MakesTheUsersFolderAtTheFirstStart) {
  Start({});
  ASSERT_TRUE(Filled(root / "casa/Vantiro"));
  EXPECT_EQ(ReadBytes(root / "casa/Vantiro/midia/fundoa.jpg"),
            ReadBytes(root / "instalado/midia/fundoa.jpg"));
  EXPECT_EQ(FileNames(root / "casa/Vantiro/registro"), Names{});
  EXPECT_FALSE(fs::exists(root / "instalado/registro")) << "the installed folder was written";
}

TEST_P(InstalledCopy, FillsTheFolderNamedAndMakesNoOther) {
  fs::create_directories(root / "laboratorio");
  Start({"--pasta", root.Path("laboratorio")});
  ASSERT_TRUE(Filled(root / "laboratorio"));
  EXPECT_FALSE(fs::exists(root / "casa/Vantiro"));
}

TEST_P(InstalledCopy, AnswersVersionWithoutMakingAFolder) {
  Start({"--version"});
  EXPECT_EQ(Ended(), 0);
  EXPECT_FALSE(fs::exists(root / "casa/Vantiro"));
}

INSTANTIATE_TEST_SUITE_P(Programs, InstalledCopy, ::testing::Values("tobrin", "lusket"));

}  // namespace
}  // namespace vantiro
