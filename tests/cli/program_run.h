#pragma once
// Runs the staged vantiro program as a child process, without a display and without any Qt
// setting in its environment, and collects what it wrote and its exit status.
#include <string>
#include <vector>

namespace vantiro::testing {

struct ProgramRun {
  int status = -1;  // the exit status; -1 when it did not exit normally
  std::string out;
  std::string err;
};

// args: the command line after the program's name; folder: the folder the program starts in
// (empty: the test's own).
ProgramRun RunVantiroProgram(const std::vector<std::string>& args, const std::string& folder = "");

}  // namespace vantiro::testing
