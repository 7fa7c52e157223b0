#pragma once
// The command line of tobrin and lusket, read before the application object exists, so that it
// needs no display: "--pasta PASTA" names the program folder (the one holding midia/,
// protocolos/ and registro/) in place of the program file's own; "--version" and "--help" answer
// on standard output and end the program. Any other word is a command line the program cannot
// take: a short message on standard error and the exit status 2.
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
};

// program: the program's name as shown in its messages ("tobrin"); words: the command line after
// the program's name.
Tprogramstart ReadProgramCommandLine(std::string_view program,
                                     const std::vector<std::string>& words, std::ostream& out,
                                     std::ostream& err);

}  // namespace vantiro::gui
