#pragma once
// A client connection to a test display, for what xdotool cannot do: close a window as a window
// manager's close button does, read the colour of a pixel on the screen, and see the moment a
// window is mapped.
#include <chrono>
#include <cstdint>
#include <string>

struct _XDisplay;

namespace vantiro::testing {

class XClient {
 public:
  // Connects to display (":N"); throws std::runtime_error when it cannot.
  explicit XClient(const std::string& display);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  // Sends window the window manager's close request (WM_DELETE_WINDOW).
  void RequestClose(unsigned long window);
  // The screen's width and height in pixels.
  int Width() const;
  int Height() const;
  // The colour of the screen's pixel at (x, y), as 0xRRGGBB.
  std::uint32_t Pixel(int x, int y);
  // Polls until the pixel at (x, y) has colour, or the timeout passes; true when it had.
  bool WaitForPixel(int x, int y, std::uint32_t colour, std::chrono::milliseconds timeout);
  // Polls until the pixel at (x, y) no longer has colour; true when it changed in time.
  bool WaitForPixelNot(int x, int y, std::uint32_t colour, std::chrono::milliseconds timeout);

  // From now on, notes every top-level window mapped on the screen.
  void WatchMaps();
  // Waits for a top-level window named name to be mapped (after WatchMaps); gives its id, or 0
  // when none was within the timeout.
  unsigned long WaitForMapped(const std::string& name, std::chrono::milliseconds timeout);

 private:
  _XDisplay* display_ = nullptr;
};

}  // namespace vantiro::testing
