#pragma once
// tobrin.exe under Wine on a private X display, driven as on Linux (TobrinDriver: real X input,
// the experiment screen watched through its pixels and the session's journals), with what differs
// under Wine: the program runs through `wine` in a copy of the Windows program folder on the
// prefix's drive C: (as a lab's copy on its disk, where nothing of the Linux system is at hand),
// and files are chosen through Wine's own file dialogs, which have no title, by typing a Windows
// path into their file name field.
//
// The Windows program folder is named by VANTIRO_WINDOWS_APP (scripts/windows e2e gives the
// staged zip folder); the Wine prefix is the environment's WINEPREFIX.
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "tobrin_driver.h"

namespace vantiro::testing {

class WineTobrin {
 public:
  // Copies the Windows program folder into a fresh folder on drive C:, with no records in it, and
  // removes it at the end. Throws
  // std::runtime_error when VANTIRO_WINDOWS_APP or WINEPREFIX is not given.
  WineTobrin();
  // Ends every program of the Wine prefix (wineserver -k) before the display goes.
  ~WineTobrin();
  WineTobrin(const WineTobrin&) = delete;
  WineTobrin& operator=(const WineTobrin&) = delete;

  TobrinDriver& driver() { return *driver_; }
  // The full path of relpath in the copied program folder.
  std::filesystem::path App(const std::string& relpath) const;

  // Starts tobrin.exe with args under wine; gives the process id.
  int Start(const std::vector<std::string>& args = {});
  // Waits until the setup window is mapped; gives the time from the start, negative when it did
  // not show within the limit. Then dismisses the start's report that the music cannot be opened
  // (where Wine has no MIDI output), as the experimenter does, unless recoveryFirst: the warning
  // that lists a recovery comes first, and the report waits behind it for DismissMusicReport.
  std::chrono::duration<double, std::milli> WaitForSetupWindow(bool recoveryFirst = false);
  // Dismisses the report that the music cannot be opened, where one shows; false when it stayed.
  bool DismissMusicReport();

  // Each waits until the dialog has taken the file and closed; false when it did not.
  bool OpenProtocol(const std::filesystem::path& file);
  bool OpenInstructions(const std::filesystem::path& file);

  // The visible top-level windows of tobrin.exe (named or not).
  std::set<unsigned long> Windows();

 private:
  bool OpenThrough(int x, int y, const std::filesystem::path& file);

  std::filesystem::path copy_;  // the fresh folder on drive C:
  std::unique_ptr<TobrinDriver> driver_;
  unsigned long setup_ = 0;
};

// The error box of tobrin.exe's start (its title is the program's) that reports, where Wine has no
// MIDI output, that the music cannot be opened; it shows once the setup window has, after the
// warning of a recovery.
inline constexpr const char* kMusicReport = "^Tobrin$";

// A Linux path as Wine's programs name it, with backslashes: inside the prefix's drive C: on C:,
// elsewhere on Z:.
std::string WindowsPath(const std::filesystem::path& path);

}  // namespace vantiro::testing
