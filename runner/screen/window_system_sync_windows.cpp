// On Windows the program draws into its windows itself (GDI), with no server in between to wait
// for and no window-system clock to read: a page's time is when its painting is done.
#include "screen/window_system_sync.h"

#include <windows.h>

#include <QWidget>

namespace vantiro::runner {

void PrepareWindowSystemClock() {}

std::optional<std::uint32_t> WaitForWindowSystem() {
  // Drawing calls the system holds back to send together go out now.
  ::GdiFlush();
  return std::nullopt;
}

// Qt's backing store on Windows never waits before painting over what it handed over.
void SettleBackBuffer(QWidget& /*window*/) {}

}  // namespace vantiro::runner
