#pragma once
// vantiro table run in this process on files in a fresh folder: the CSV it writes, the lines of
// its error stream and its exit status.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "table/table_command.h"
#include "temp_folder.h"

namespace vantiro::cli::testing {

struct Tresult {
  int status = -1;
  std::string csv;
  std::vector<std::string> errLines;
};

inline std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class TableCommand : public ::testing::Test {
 protected:
  // Writes a file into the folder and gives its path.
  std::string File(const std::string& name, const std::string& bytes) {
    const std::string path = (folder_ / name).string();
    vantiro::testing::WriteBytes(path, bytes);
    return path;
  }

  Tresult Run(std::vector<std::string> records, std::optional<std::string> protocol = {}) {
    std::ostringstream out;
    std::ostringstream err;
    Tresult result;
    result.status = RunTable({std::move(records), std::move(protocol)}, out, err);
    result.csv = out.str();
    result.errLines = LinesOf(err.str());
    return result;
  }

  vantiro::testing::TempFolder folder_;
};
}  // namespace vantiro::cli::testing
