#pragma once
// Whether the window system the programs would show their windows on can be reached, asked before
// the application object is made: Qt, when its X11 platform cannot connect to the display, ends
// the program with an abort and no word the experimenter can act on. Only the X11 platform is
// asked for (Qt's choice when no platform is named outside a Wayland session, or xcb named alone
// in QT_QPA_PLATFORM); any other platform, offscreen or Wayland, is left to Qt.
#include <optional>
#include <string>

namespace vantiro::gui {

// A program that cannot show its windows ends with this status, as one given a command line it
// cannot take does.
inline constexpr int kExitNoDisplay = 2;

// Nothing when the display is found or another platform is chosen; otherwise why it is not
// found (Portuguese, UTF-8), for "PROGRAMA: " before it on standard error.
std::optional<std::string> MissingDisplay();

}  // namespace vantiro::gui
