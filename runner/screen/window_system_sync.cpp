/*
 * Waits for the X server by a round trip, and takes Qt's wait for the back buffer early.
 * WaitForWindowSystem gives true once a reply has come, and false without an X connection or when
 * the request fails.
 */
#include "screen/window_system_sync.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QRegion>
#include <QWidget>
#include <cstdlib>
#include <xcb/xcb.h>

namespace vantiro::runner {

bool WaitForWindowSystem() {
  const auto* x = qGuiApp != nullptr
                      ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                      : nullptr;
  xcb_connection_t* connection = x != nullptr ? x->connection() : nullptr;
  if (connection == nullptr) return false;
  // The smallest request with a reply: its reply comes once every earlier request is done.
  xcb_get_input_focus_reply_t* reply =
      xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
  std::free(reply);
  return reply != nullptr;
}

void SettleBackBuffer(QWidget& window) {
  QBackingStore* store = window.backingStore();
  if (store == nullptr || window.testAttribute(Qt::WA_TranslucentBackground)) return;
  // Beginning to paint brings on Qt's wait; with nothing drawn or flushed, the window keeps what
  // it shows.
  store->beginPaint(QRegion(QRect(QPoint(0, 0), store->size())));
  store->endPaint();
}

}  // namespace vantiro::runner
