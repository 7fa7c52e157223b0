// On Windows a program started in a user's session always has that session's desktop to show its
// windows on: the display is always found.
#include "gui/display_found.h"

namespace vantiro::gui {

std::optional<std::string> MissingDisplay() { return std::nullopt; }

}  // namespace vantiro::gui
