#pragma once
// The command line of tobrin and lusket, read before the application object exists, so that it
// needs no display: "--pasta PASTA" names the program folder (the one holding midia/,
// protocolos/ and registro/) in place of the program file's own; "--version" and "--help" answer
// on standard output and end the program. tobrin also takes "--tela N", the screen the experiment
// screen covers (from 1, in the order "--telas" lists them), and "--telas", which lists the screens
// and ends the program; both need the window system, so that the program answers them once its
// application exists; "--telas" takes no other option beside it. Any other word is a command line the program cannot take: a short message on
// standard error and the exit status 2.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro::gui {

inline constexpr int kExitBadCommandLine = 2;

struct Tprogramstart {
  // Set when the program ends at once with this exit status, without showing a window.
  std::optional<int> exitStatus;
  // The folder named by --pasta, absolute and ending in "/"; empty when none was named.
  std::string folder;
  // The screen named by --tela, from 1; nothing when none was named.
  std::optional<int> screen;
  // --telas: list the screens and end.
  bool listScreens = false;
};

// Which options a program takes beside --pasta, --version and --help.
enum class Tprogramoptions { kFolderOnly, kFolderAndScreens };

// program: the program's name as shown in its messages ("tobrin"); words: the command line after
// the program's name.
Tprogramstart ReadProgramCommandLine(std::string_view program,
                                     const std::vector<std::string>& words, std::ostream& out,
                                     std::ostream& err,
                                     Tprogramoptions options = Tprogramoptions::kFolderOnly);

// Refuses a command line found wrong after it was read (a screen that does not exist): writes
// why, as ReadProgramCommandLine does, and gives the exit status.
int RefuseCommandLine(std::string_view program, std::string_view why, std::ostream& err,
                      Tprogramoptions options);

}  // namespace vantiro::gui
