#pragma once
// Waiting for the window system, at the moments a page's time depends on it.
#include <cstdint>
#include <optional>

class QWidget;

namespace vantiro::runner {

// Looks up, once, how the window system tells its time (on X, the SYNC extension's SERVERTIME
// counter), so that the first wait does not take these round trips. Never fails.
void PrepareWindowSystemClock();

// Waits until the window system has carried out everything the program sent it so far: on X, a
// round trip to the server, which handles a client's requests in order, so that the drawing
// flushed before it is in the server's screen when this returns. The round trip is a query of the
// server's time (SERVERTIME), which the server reads when it comes to the query, right after the
// drawing; a server without the counter is waited for with the smallest request that has a reply.
// On a platform without a server (offscreen) there is nothing to wait for.
// Gives the server's clock when it came to the wait, in whole milliseconds cut to 32 bits; none
// where there is no server, or the server does not tell its time.
std::optional<std::uint32_t> WaitForWindowSystem();

// Before it paints over what it last handed to the window system, Qt waits for the window system
// to be done with it (on X, another round trip). Called once a page is on the screen and
// reported, this takes that wait then, rather than at the start of the next page's painting,
// on the way to the next page's time. Nothing is painted; a translucent window is left alone.
void SettleBackBuffer(QWidget& window);

}  // namespace vantiro::runner
