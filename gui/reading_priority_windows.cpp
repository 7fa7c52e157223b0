/*
 * Gives the calling thread, and no other, Windows' lowest priority above idle.
 */
#include "gui/reading_priority.h"

#include <windows.h>

namespace vantiro::gui {

void LowerThisThreadsPriority() {
  ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_LOWEST);
}

}  // namespace vantiro::gui
