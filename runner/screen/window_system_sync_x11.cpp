/*
 * Waits for the X server and reads its clock in the same round trip. The first call for a
 * connection finds the SERVERTIME counter through the SYNC extension and keeps it in serverClock;
 * later waits query it directly. Without a counter, or when its query fails, the wait falls back
 * to a plain request and gives no time. PrepareWindowSystemClock makes the lookup early, so that
 * it does not lengthen the first timed wait.
 */
#include "screen/window_system_sync.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QRegion>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <xcb/sync.h>
#include <xcb/xcb.h>

namespace vantiro::runner {
namespace {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_connection_t* Connection() {
  const auto* x = qGuiApp != nullptr
                      ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                      : nullptr;
  return x != nullptr ? x->connection() : nullptr;
}

// The server's clock as a SYNC counter, looked up once for the connection it belongs to.
struct ServerClock {
  xcb_connection_t* connection = nullptr;
  xcb_sync_counter_t counter = XCB_NONE;
};
ServerClock serverClock;

xcb_sync_counter_t LookUpServerTime(xcb_connection_t* connection) {
  // This reply belongs to xcb, which keeps it with the connection; put in a Reply it would be
  // freed wrongly.
  const xcb_query_extension_reply_t* sync = xcb_get_extension_data(connection, &xcb_sync_id);
  if (sync == nullptr || !sync->present) return XCB_NONE;
  // The SYNC protocol requires this request before the extension's others.
  Reply<xcb_sync_initialize_reply_t> version(xcb_sync_initialize_reply(
      connection,
      xcb_sync_initialize(connection, XCB_SYNC_MAJOR_VERSION, XCB_SYNC_MINOR_VERSION), nullptr));
  if (!version) return XCB_NONE;
  Reply<xcb_sync_list_system_counters_reply_t> list(xcb_sync_list_system_counters_reply(
      connection, xcb_sync_list_system_counters(connection), nullptr));
  if (!list) return XCB_NONE;
  // The list is read from the reply's bytes: on the wire each counter's name follows its 14 bytes
  // (counter, resolution, name length) at once, where the library's iterator looks 2 bytes later.
  constexpr std::string_view kServerTime = "SERVERTIME";
  constexpr std::size_t kHead = 14;
  const auto* at = reinterpret_cast<const unsigned char*>(list.get() + 1);
  // The length field counts 4-byte units after the fixed 32-byte reply, which list.get() + 1 steps
  // over.
  const unsigned char* const end = at + std::size_t{list->length} * 4;
  for (std::uint32_t n = 0; n < list->counters_len && end - at >= std::ptrdiff_t{kHead}; ++n) {
    std::uint32_t counter = 0;
    std::uint16_t nameLength = 0;
    std::memcpy(&counter, at, sizeof counter);
    std::memcpy(&nameLength, at + 12, sizeof nameLength);
    // A name running past the end of the reply stops the search before its bytes are read.
    if (end - at - std::ptrdiff_t{kHead} < nameLength) break;
    const std::string_view name(reinterpret_cast<const char*>(at + kHead), nameLength);
    if (name == kServerTime) return counter;
    // Entries are padded to 4 bytes: an 8-byte name makes 22, rounded up to 24. As the reply is a
    // multiple of 4 long too, the rounding cannot step past end.
    at += (kHead + nameLength + 3) / 4 * 4;
  }
  return XCB_NONE;
}

// A failed lookup is kept as well, as XCB_NONE, so a server without the counter is not searched
// again at each wait; only another connection starts a new lookup.
xcb_sync_counter_t ServerTimeCounter(xcb_connection_t* connection) {
  if (serverClock.connection != connection) {
    serverClock.connection = connection;
    serverClock.counter = LookUpServerTime(connection);
  }
  return serverClock.counter;
}

}  // namespace

void PrepareWindowSystemClock() {
  if (xcb_connection_t* connection = Connection()) ServerTimeCounter(connection);
}

std::optional<std::uint32_t> WaitForWindowSystem() {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return std::nullopt;
  if (const xcb_sync_counter_t counter = ServerTimeCounter(connection); counter != XCB_NONE) {
    Reply<xcb_sync_query_counter_reply_t> now(xcb_sync_query_counter_reply(
        connection, xcb_sync_query_counter(connection, counter), nullptr));
    // The low half of the 64-bit counter wraps after 2^32 ms, about 49.7 days, so callers must
    // compare it with that in mind.
    if (now) return now->counter_value.lo;
  }
  // The smallest request with a reply: its reply comes once every earlier request is done, and
  // only its coming matters.
  Reply<xcb_get_input_focus_reply_t> focus(
      xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  return std::nullopt;
}

void SettleBackBuffer(QWidget& window) {
  QBackingStore* store = window.backingStore();
  if (store == nullptr || window.testAttribute(Qt::WA_TranslucentBackground)) return;
  store->beginPaint(QRegion(QRect(QPoint(0, 0), store->size())));
  store->endPaint();
}

}  // namespace vantiro::runner
