#pragma once
// The priority of the thread that reads protocol files: far below the event thread's, so that a
// long read never makes a timer event late, yet above the idle class, so that a read still
// advances on a machine that is never idle. One file per platform.

namespace vantiro::gui {

void LowerThisThreadsPriority();

}  // namespace vantiro::gui
