#pragma once
// vantiro check PROTOCOL...: every place in each protocol file where tobrin would fail or behave
// in a way the experimenter may not expect, one finding a line, then a summary a file.
#include <ostream>
#include <string>
#include <vector>

namespace vantiro::cli {

// Writes the findings and summaries to out and what keeps a file from being read to err. Returns
// 0 when no file has a finding, 1 otherwise (an unreadable file counts as one).
int RunCheck(const std::vector<std::string>& paths, std::ostream& out, std::ostream& err);

}  // namespace vantiro::cli
