/*
 * Resolves paths below VANTIRO_APP_DIR for tests that read staged files and name cases after them.
 */
#include "staged_folder.h"

#include <cctype>

#include "files/file_write.h"

namespace vantiro::media_tests {

std::string Staged(const std::string& relpath) { return std::string(VANTIRO_APP_DIR) + "/" + relpath; }

std::string ReadStaged(const std::string& relpath) { return ReadWholeFile(Staged(relpath)); }

std::string CaseName(const std::string& relpath) {
  // Without a slash, npos + 1 wraps to 0 and the whole string is kept.
  std::string name = relpath.substr(relpath.rfind('/') + 1);
  name = name.substr(0, name.find('.'));
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

}  // namespace vantiro::media_tests
