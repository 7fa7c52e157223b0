/*
 * Speaks to an X server directly through Xlib, over one connection that is opened in the
 * constructor and closed in the destructor. Requests go out on that connection, and the waiting
 * methods poll it against a deadline on the steady clock, so a change of the system time cannot
 * stretch or cut a wait. WaitForMapped reads the events that WatchMaps asks for, so WatchMaps has
 * to come first, before the window of interest is mapped. Requests about windows that have gone
 * fail quietly, through an error handler that holds for the whole process.
 */
#include "x_client.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <stdexcept>
#include <thread>

namespace vantiro::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Gives an empty string when the window has no name or is gone. Xlib allocates the name, so it is
// copied and then released with XFree.
std::string NameOf(Display* display, Window window) {
  char* name = nullptr;
  std::string result;
  if (XFetchName(display, window, &name) != 0 && name != nullptr) {
    result = name;
    XFree(name);
  }
  return result;
}

// A window may be gone by the time it is asked about (its program ended or was killed): the
// request then fails, and the answer is "nothing", instead of Xlib's default of ending the
// process.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

XClient::XClient(const std::string& display) {
  XSetErrorHandler(IgnoreError);
  display_ = XOpenDisplay(display.c_str());
  if (display_ == nullptr) throw std::runtime_error("cannot connect to " + display);
}

XClient::~XClient() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

int XClient::Width() const { return DisplayWidth(display_, DefaultScreen(display_)); }
int XClient::Height() const { return DisplayHeight(display_, DefaultScreen(display_)); }

void XClient::RequestClose(unsigned long window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  // Format 32 makes the server read the data as longs: the protocol's atom first, then the time.
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  // Xlib only queues the request; without the flush it could stay in the buffer until some later
  // call.
  XFlush(display_);
}

std::uint32_t XClient::Pixel(int x, int y) {
  // Reads a single pixel of the root window, so whatever stands on top at that point is what is
  // seen. A failed read gives 0, the same value as black.
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return 0;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  // Keeps the low 24 bits, as the bits above the colour may hold anything: 0xFF336699 becomes
  // 0x336699.
  return static_cast<std::uint32_t>(pixel & 0xFFFFFFu);
}

bool XClient::WaitForPixel(int x, int y, std::uint32_t colour, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // The pixel is read before the clock is checked, so even a timeout of 0 looks once.
  do {
    if (Pixel(x, y) == colour) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (Clock::now() < deadline);
  return false;
}

bool XClient::WaitForPixelNot(int x, int y, std::uint32_t colour, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  do {
    if (Pixel(x, y) != colour) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (Clock::now() < deadline);
  return false;
}

void XClient::WatchMaps() {
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  // Waits until the server has handled the selection, so that a window mapped right after this
  // returns is not missed. False keeps the events already queued.
  XSync(display_, False);
}

unsigned long XClient::WaitForMapped(const std::string& name, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    // The queue is emptied before polling, because Xlib may already have read events off the
    // socket, and poll would not see those. Events passed over are consumed: a later call does not
    // find them again.
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == MapNotify && NameOf(display_, event.xmap.window) == name) {
        return event.xmap.window;
      }
    }
    pollfd p{ConnectionNumber(display_), POLLIN, 0};
    // Clamped at 0 for the call below, since poll takes a negative timeout as a wait without end.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    ::poll(&p, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
  }
  return 0;
}

}  // namespace vantiro::testing
