// The personal folder on a POSIX system: the home folder, as HOME names it.
#include <cstdlib>
#include <string>

#include "failure.h"
#include "gui/personal_folder.h"

namespace vantiro::gui {

std::string PersonalFolder() {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') {
    throw Failure("a pasta pessoal n\xC3\xA3o \xC3\xA9 conhecida (HOME n\xC3\xA3o est\xC3\xA1 definida)");
  }
  std::string folder = home;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace vantiro::gui
