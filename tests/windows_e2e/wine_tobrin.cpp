#include "wine_tobrin.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "wait_until.h"

namespace vantiro::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The "Abrir..." buttons of the setup window, in its client coordinates (Wine draws no frame on
// a display without a window manager): the same places as on Linux.
constexpr int kProtocolOpenX = 16 + 16 + 152, kProtocolOpenY = 216 + 144 + 12;
constexpr int kInstructionsOpenX = 16 + 16 + 152, kInstructionsOpenY = 408 + 32 + 12;

std::string Required(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') {
    throw std::runtime_error(std::string(name) + " is not set (run scripts/windows e2e)");
  }
  return value;
}

}  // namespace

std::string WindowsPath(const fs::path& path) {
  const fs::path full = fs::absolute(path).lexically_normal();
  const fs::path driveC = fs::absolute(fs::path(Required("WINEPREFIX")) / "drive_c").lexically_normal();
  const fs::path inC = full.lexically_relative(driveC);
  std::string text = !inC.empty() && *inC.begin() != ".."
                         ? "C:/" + inC.string()
                         : "Z:" + full.string();
  for (char& c : text) {
    if (c == '/') c = '\\';
  }
  return text;
}

WineTobrin::WineTobrin() {
  const fs::path windowsApp = Required("VANTIRO_WINDOWS_APP");
  const fs::path driveC = fs::path(Required("WINEPREFIX")) / "drive_c";
  std::string name = (driveC / "vantiro-e2e-XXXXXX").string();
  if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make a folder in " + name);
  copy_ = name;
  const fs::path app = copy_ / "app";
  fs::copy(windowsApp, app, fs::copy_options::recursive);
  fs::create_directories(app / "registro");
  for (const auto& record : fs::directory_iterator(app / "registro")) fs::remove(record.path());
  driver_ = std::make_unique<TobrinDriver>("wine", app, app);
}

WineTobrin::~WineTobrin() {
  // Wine's own processes (its desktop, its services) would outlive the display otherwise.
  driver_->RunOnDisplay({"wineserver", "-k"});
  driver_->RunOnDisplay({"wineserver", "-w"});
  driver_.reset();
  std::error_code error;
  fs::remove_all(copy_, error);
}

fs::path WineTobrin::App(const std::string& relpath) const { return driver_->App(relpath); }

int WineTobrin::Start(const std::vector<std::string>& args) {
  std::vector<std::string> argv{"tobrin.exe"};
  argv.insert(argv.end(), args.begin(), args.end());
  setup_ = 0;
  return driver_->Start(argv);
}

std::chrono::duration<double, std::milli> WineTobrin::WaitForSetupWindow(bool recoveryFirst) {
  const auto shown = driver_->WaitForSetupWindow();
  if (shown.count() < 0) return shown;
  setup_ = driver_->x().WaitForWindow("^Vantiro 2\\.0$");
  if (setup_ == 0) return std::chrono::duration<double, std::milli>(-1);
  if (!recoveryFirst && !DismissMusicReport()) return std::chrono::duration<double, std::milli>(-1);
  return shown;
}

bool WineTobrin::DismissMusicReport() { return driver_->x().DismissBox(kMusicReport, seconds(10)); }

std::set<unsigned long> WineTobrin::Windows() {
  std::set<unsigned long> found;
  const auto shown =
      driver_->x().Xdotool({"search", "--onlyvisible", "--classname", "^tobrin\\.exe$"});
  if (!shown) return found;
  std::istringstream ids(*shown);
  for (unsigned long id = 0; ids >> id;) found.insert(id);
  return found;
}

bool WineTobrin::OpenThrough(int x, int y, const fs::path& file) {
  if (setup_ == 0) return false;
  XDisplay& x11 = driver_->x();
  // A click that comes while a dialog that has just closed still holds the program is not
  // taken: when no dialog shows, the button is clicked again.
  const std::set<unsigned long> before = Windows();
  unsigned long dialog = 0;
  for (int tries = 0; dialog == 0 && tries < 5; ++tries) {
    x11.Click(setup_, x, y);
    WaitUntil(
        [&] {
          for (const unsigned long window : Windows()) {
            if (!before.contains(window)) dialog = window;
          }
          return dialog != 0;
        },
        milliseconds(4000), milliseconds(20));
  }
  if (dialog == 0) return false;
  // No window manager gives the dialog the keyboard: it is given it as one would. Wine's file
  // name field takes no ctrl+a: its text (the filter) is selected from its start to its end.
  if (!x11.Xdotool({"windowfocus", "--sync", std::to_string(dialog)})) return false;
  x11.Key("Home");
  x11.Key("shift+End");
  x11.Type(WindowsPath(file));
  x11.Key("Return");
  return WaitUntil([&] { return !Windows().contains(dialog); }, milliseconds(10000),
                   milliseconds(20));
}

bool WineTobrin::OpenProtocol(const fs::path& file) {
  return OpenThrough(kProtocolOpenX, kProtocolOpenY, file);
}

bool WineTobrin::OpenInstructions(const fs::path& file) {
  return OpenThrough(kInstructionsOpenX, kInstructionsOpenY, file);
}

}  // namespace vantiro::testing
