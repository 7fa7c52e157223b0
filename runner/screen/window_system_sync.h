#pragma once
// Waiting for the window system, at the moments a page's time depends on it.
class QWidget;

namespace vantiro::runner {

// Waits until the window system has carried out everything the program sent it so far: on X, a
// round trip to the server, which handles a client's requests in order, so that the drawing
// flushed before it is in the server's screen when this returns. On a platform without a server
// (offscreen) there is nothing to wait for. Gives whether a server was waited for.
bool WaitForWindowSystem();

// Before it paints over what it last handed to the window system, Qt waits for the window system
// to be done with it (on X, another round trip). Called once a page is on the screen and
// reported, this takes that wait then, rather than at the start of the next page's painting,
// on the way to the next page's time. Nothing is painted; a translucent window is left alone.
void SettleBackBuffer(QWidget& window);

}  // namespace vantiro::runner
