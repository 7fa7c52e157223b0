/*
 * Compares the owner of the entry itself, unfollowed, with the effective user; failed lstat gives
 * false.
 */
#include "files/foreign_link.h"

#include <sys/stat.h>
#include <unistd.h>

namespace vantiro {

bool IsForeignLink(const std::string& path) {
  struct stat facts {};
  if (::lstat(path.c_str(), &facts) != 0) return false;
  return S_ISLNK(facts.st_mode) && facts.st_uid != ::geteuid();
}

}  // namespace vantiro
