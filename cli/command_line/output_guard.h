#pragma once
// Before a command writes its result to the file of -o: a result written over one of its own
// inputs, or over a session record or a protocol, would destroy it.
#include <string>
#include <vector>

#include "command_line/arguments.h"

namespace vantiro::cli {

// A command line whose -o is refused: the message says why and what to do, with no hint about
// the command line's form.
class OutputRefused : public UsageError {
 public:
  using UsageError::UsageError;
};

// Fails with OutputRefused, writing nothing, when output is the same file as one of inputs (the
// files themselves are compared, so a hard link, a symbolic link or another spelling of the path
// count), or, unless force, when output is an existing session record or protocol. Inputs that
// do not exist are left to the command to report.
void GuardOutput(const std::string& output, const std::vector<std::string>& inputs, bool force);

}  // namespace vantiro::cli
