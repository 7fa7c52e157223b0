#pragma once
// Waits until the window system has carried out everything the program sent it so far: on X, a
// round trip to the server, which handles a client's requests in order, so that the drawing
// flushed before it is in the server's screen when this returns. On a platform without a server
// (offscreen) there is nothing to wait for. Gives whether a server was waited for.
namespace vantiro::runner {

bool WaitForWindowSystem();

}  // namespace vantiro::runner
