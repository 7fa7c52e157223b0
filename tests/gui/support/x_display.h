#pragma once
// A private X display for end-to-end tests: an X server on a free display number, programs
// started on it, and real X input through xdotool. Everything started here is stopped with it.
//
// The server is Xvfb with one screen of 1280 x 1024; or, for a lab's two monitors, Xorg with the
// dummy driver on a virtual screen of 2048 x 768 split by RandR into two monitors of 1024 x 768,
// "esquerda" at the left (the primary one) and "direita" at the right.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace vantiro::testing {

enum class Tmonitors { kOne, kTwo };

class XDisplay {
 public:
  // Starts the server; throws std::runtime_error when it cannot.
  explicit XDisplay(Tmonitors monitors = Tmonitors::kOne);
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  // Starts program with args in folder on this display (with the window library's own choice of
  // platform, whatever the test's environment says); returns its process id. A program named
  // without a folder is looked for on the PATH.
  int Start(const std::filesystem::path& program, const std::filesystem::path& folder,
            const std::vector<std::string>& args = {});
  // True while the program started as pid runs.
  bool Running(int pid);
  // Ends the program started as pid at once (SIGKILL), as a crash would, and waits until it is
  // gone; it is no longer one of the programs stopped with the display.
  void Kill(int pid);

  // Runs xdotool with args on this display; gives its output, or nothing when it failed.
  std::optional<std::string> Xdotool(const std::vector<std::string>& args);
  // Runs a program to its end on this display; gives its standard output, or nothing when it
  // could not run or ended with a status other than 0.
  std::optional<std::string> Run(const std::vector<std::string>& argv);
  // The first visible window whose name matches the regular expression and is not except, once
  // one shows (waiting up to timeout); 0 when none did.
  unsigned long WaitForWindow(const std::string& nameRegex, unsigned long except = 0,
                              std::chrono::seconds timeout = std::chrono::seconds(20));
  // True once no visible window is named by the expression (waiting up to timeout).
  bool WaitForNoWindow(const std::string& nameRegex,
                       std::chrono::seconds timeout = std::chrono::seconds(20));
  // True once window is no longer one of the visible windows named by the expression (waiting up
  // to timeout): another of that name may have shown in its place, as a second box does.
  bool WaitForWindowGone(unsigned long window, const std::string& nameRegex,
                         std::chrono::seconds timeout = std::chrono::seconds(20));
  // Dismisses a message box named by the expression, as a user does (a click on it, then Return),
  // when one shows within appear; true when none showed or it went, false when it stayed.
  bool DismissBox(const std::string& nameRegex, std::chrono::seconds appear);

  // Real input: a left click at (x, y) in window's coordinates, typed text, a key ("ctrl+a").
  void Click(unsigned long window, int x, int y);
  void Type(const std::string& text);
  void Key(const std::string& key);

  std::string display() const { return display_; }

 private:
  int Spawn(const std::vector<std::string>& argv, const std::filesystem::path& folder,
            int outputFd, const std::vector<int>& keepFds = {});
  std::vector<std::string> ChildEnvironment() const;

  void StartXvfb();
  void StartXorgWithTwoMonitors();

  std::string display_;
  int server_ = -1;
  std::unique_ptr<TempFolder> serverFolder_;  // Xorg's configuration and log; none for Xvfb
  std::vector<int> started_;
};

}  // namespace vantiro::testing
