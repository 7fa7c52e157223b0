// End to end under Wine: vantiro.exe of the Windows program folder draws a session's chart, with
// its choice times, as the Linux vantiro draws it from the same record: the same picture, pixel
// for pixel, as PNG (painted by Qt on its platform without a screen, in the program folder's own
// Liberation Sans) and as SVG (the same bytes).
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "wine_tobrin.h"

extern char** environ;

namespace vantiro {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WindowsPath;

// Runs a program to its end, its output left to the test's; gives its exit status (-1 when it
// could not run or did not exit).
int RunToEnd(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

QImage PngImage(const std::string& bytes) {
  QImage image;
  image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()),
                     "PNG");
  return image.convertToFormat(QImage::Format_RGB32);
}

TEST(WinePlot, DrawsTheSamePictureAsTheLinuxTool) {
  const char* windowsApp = std::getenv("VANTIRO_WINDOWS_APP");
  ASSERT_NE(windowsApp, nullptr) << "VANTIRO_WINDOWS_APP is not set (run scripts/windows e2e)";
  const fs::path linuxTool = fs::path(VANTIRO_APP_DIR) / "vantiro";
  const fs::path windowsTool = fs::path(windowsApp) / "vantiro.exe";
  const TempFolder folder;
  const std::string protocol = folder.Write(
      "protocolo.txt", ReadBytes(fs::path(VANTIRO_APP_DIR) / "protocolos" /
                                 "exemplo_duas_condicoes.txt"));
  // A record with its timing file, which both tools read.
  ASSERT_EQ(RunToEnd({linuxTool.string(), "simulate", protocol, "--choose", "discount:0.2", "-o",
                 folder.Path("sessao.txt")}),
            0);
  ASSERT_FALSE(folder.Read("sessao.tempos.csv").empty());

  for (const std::string kind : {"png", "svg"}) {
    SCOPED_TRACE(kind);
    const std::string onLinux = "linux." + kind, onWindows = "windows." + kind;
    EXPECT_EQ(RunToEnd({linuxTool.string(), "plot", folder.Path("sessao.txt"), "--protocol", protocol,
                   "--choice-times", "-o", folder.Path(onLinux)}),
              0);
    EXPECT_EQ(RunToEnd({"wine", windowsTool.string(), "plot", WindowsPath(folder / "sessao.txt"),
                   "--protocol", WindowsPath(protocol), "--choice-times", "-o",
                   WindowsPath(folder / onWindows)}),
              0);
    const std::string linuxBytes = folder.Read(onLinux), windowsBytes = folder.Read(onWindows);
    ASSERT_FALSE(linuxBytes.empty());
    ASSERT_FALSE(windowsBytes.empty()) << "vantiro.exe wrote no picture";
    if (kind == "svg") {
      EXPECT_EQ(windowsBytes, linuxBytes);
      continue;
    }
    const QImage linuxImage = PngImage(linuxBytes), windowsImage = PngImage(windowsBytes);
    ASSERT_FALSE(linuxImage.isNull());
    ASSERT_EQ(windowsImage.size(), linuxImage.size());
    int differing = 0;
    for (int y = 0; y < linuxImage.height(); ++y) {
      for (int x = 0; x < linuxImage.width(); ++x) {
        differing += windowsImage.pixel(x, y) != linuxImage.pixel(x, y);
      }
    }
    EXPECT_EQ(differing, 0) << "pixels of " << linuxImage.width() << " x " << linuxImage.height();
  }
}

}  // namespace
}  // namespace vantiro
