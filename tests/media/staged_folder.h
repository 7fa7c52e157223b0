#pragma once
// The program folder that the build stages: the media, the sample protocols and the record
// folder, as the programs find them beside themselves.
#include <string>

namespace vantiro::media_tests {

// The full path of relpath inside the staged program folder.
std::string Staged(const std::string& relpath);

// The bytes of a staged file.
std::string ReadStaged(const std::string& relpath);

// A test name for a case about a staged file: its name without folder and extension.
std::string CaseName(const std::string& relpath);

}  // namespace vantiro::media_tests
