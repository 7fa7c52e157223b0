#pragma once
// When each page of a window reaches the screen. A page asked for is drawn at the first return
// to the event loop after the handler that asked for it: what waits to be painted in the window
// (the page, and whatever else changed; not the whole window) is painted at once, its drawing
// handed to the window system through the back buffer, the window system waited for, and only
// then is the page reported, with its time on the monotonic clock: the X server's own time when
// it had the drawing, where the server tells it, else the moment the wait was over. A window not
// yet on the screen (being shown, or hidden) reports its page once the window system has exposed
// it and it is drawn. Of several pages asked for in one handler only the last is ever drawn, and
// reported.
#include <QObject>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace vantiro::runner {

class Tpageshown final : public QObject {
 public:
  // page is the name asked for; ns its time on the monotonic clock; serverClock whether that is
  // the X server's time of the drawing (whole milliseconds, cut, and never before the repaint
  // began), rather than the moment the program had waited for the window system.
  using Listener = std::function<void(std::string_view page, std::int64_t ns, bool serverClock)>;

  explicit Tpageshown(QWidget& window);

  void SetListener(Listener listener) { listener_ = std::move(listener); }
  // The page called name was asked for.
  void Asked(std::string_view name);
  // True while a page asked for is not yet reported.
  bool Pending() const { return pending_; }
  // Runs work at the first return to the event loop, once the page asked for by then (if any) is
  // drawn and reported: work that can wait must not hold a page back. work must not throw.
  void AfterPage(std::function<void()> work);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Draws the pending page at the next return to the event loop.
  void QueueDraw();
  // Draws the pending page and reports it, when the window is on the screen.
  void Draw();
  void WatchExposure();

  QWidget& window_;
  Listener listener_;
  std::string page_;
  bool pending_ = false;
  bool queued_ = false;
  std::vector<std::function<void()>> afterPage_;  // to run once the pending page is reported
  QObject* watched_ = nullptr;  // the native window whose exposure is watched
};

}  // namespace vantiro::runner
