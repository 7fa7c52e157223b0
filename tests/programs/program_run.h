#pragma once
// Runs a staged program (tobrin, lusket or vantiro in the program folder) as a child process,
// without a display and without any Qt setting in its environment, and collects what it wrote
// and its exit status.
#include <string>
#include <vector>

namespace vantiro::testing {

struct ProgramRun {
  int status = -1;  // the exit status; -1 when it did not exit normally
  std::string out;
  std::string err;
};

// program: the program's file name in the program folder; args: the command line after it;
// folder: the folder the program starts in (empty: the test's own).
ProgramRun RunStagedProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::string& folder = "");
inline ProgramRun RunVantiroProgram(const std::vector<std::string>& args,
                                    const std::string& folder = "") {
  return RunStagedProgram("vantiro", args, folder);
}

}  // namespace vantiro::testing
