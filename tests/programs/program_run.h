#pragma once
// Runs a staged program (tobrin, lusket or vantiro in the program folder) as a child process,
// without a display (no DISPLAY, WAYLAND_DISPLAY or XDG_SESSION_TYPE) and without any Qt setting
// in its environment, and collects what it wrote and its exit status.
#include <string>
#include <vector>

namespace vantiro::testing {

struct ProgramRun {
  int status = -1;  // the exit status; -1 when it did not exit normally
  std::string out;
  std::string err;
};

// program: the program's file name in the program folder; args: the command line after it;
// folder: the folder the program starts in (empty: the test's own); environment: entries
// ("NAME=VALUE") added to the environment.
ProgramRun RunStagedProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::string& folder = "",
                            const std::vector<std::string>& environment = {});
// A command line and what the program must answer to it.
struct ExpectedAnswer {
  std::vector<std::string> args;
  int status;
  std::string inOut;  // a text that standard output holds
  std::string inErr;  // a text that standard error holds
};
// Runs program with answer.args and checks its answer (as non-fatal test failures, traced with
// the command line); gives the run for further checks.
ProgramRun CheckAnswer(const std::string& program, const ExpectedAnswer& answer);

inline ProgramRun RunVantiroProgram(const std::vector<std::string>& args,
                                    const std::string& folder = "") {
  return RunStagedProgram("vantiro", args, folder);
}

}  // namespace vantiro::testing
