#pragma once
// The tool's entry: picks the subcommand, answers --help, sends the result to standard output or
// to the file of -o, and turns every failure into a message and an exit status.
#include <ostream>
#include <string>
#include <vector>

namespace vantiro::cli {

// Exit statuses: all well; findings (problems in the input, or input that could not be read);
// a command line the tool cannot take.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFindings = 1;
inline constexpr int kExitUsage = 2;

// words: the command line without the program's name.
int RunVantiro(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

}  // namespace vantiro::cli
