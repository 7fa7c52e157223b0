#include "screen/page_shown.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "screen/window_system_sync.h"
#include "screen_timing/press_time.h"

namespace vantiro::runner {

Tpageshown::Tpageshown(QWidget& window) : QObject(&window), window_(window) {
  // A window shown anew has its native window: its exposure can be watched from then on.
  window_.installEventFilter(this);
  PrepareWindowSystemClock();
}

void Tpageshown::Asked(std::string_view name) {
  page_.assign(name);
  pending_ = true;
  QueueDraw();
}

void Tpageshown::QueueDraw() {
  if (queued_) return;
  queued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        queued_ = false;
        Draw();
      },
      Qt::QueuedConnection);
}

void Tpageshown::Draw() {
  if (!pending_) return;
  const QWindow* native = window_.windowHandle();
  if (!window_.isVisible() || native == nullptr || !native->isExposed()) {
    WatchExposure();
    return;
  }
  // What waits to be painted (the page switched to, and whatever else changed) is painted now and
  // handed to the window system; the posted request then finds nothing left.
  const std::int64_t repaint = MonotonicNs();
  QEvent request(QEvent::UpdateRequest);
  QCoreApplication::sendEvent(&window_, &request);
  const std::optional<std::uint32_t> serverMs = WaitForWindowSystem();
  // The server's time is taken as for a press: only when it lies a little before now, as it must
  // when the server runs on this machine. Cut to the millisecond, it may lie before the repaint
  // began, which it cannot have: the page's time is then that beginning.
  Tpresstime shown =
      serverMs ? PressTime(*serverMs, MonotonicNs()) : Tpresstime{MonotonicNs(), false};
  if (shown.fromWindowSystem) shown.ns = std::max(shown.ns, repaint);
  pending_ = false;
  if (listener_) listener_(page_, shown.ns, shown.fromWindowSystem);
  std::vector<std::function<void()>> after;
  after.swap(afterPage_);
  for (const std::function<void()>& work : after) work();
  SettleBackBuffer(window_);
}

void Tpageshown::AfterPage(std::function<void()> work) {
  QMetaObject::invokeMethod(
      this,
      [this, work = std::move(work)] {
        if (pending_) {
          afterPage_.push_back(work);
        } else {
          work();
        }
      },
      Qt::QueuedConnection);
}

void Tpageshown::WatchExposure() {
  QWindow* native = window_.windowHandle();
  if (native == nullptr || native == watched_) return;
  if (watched_ != nullptr) watched_->removeEventFilter(this);
  watched_ = native;
  native->installEventFilter(this);
  connect(native, &QObject::destroyed, this, [this] { watched_ = nullptr; });
}

bool Tpageshown::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && event->type() == QEvent::Show && pending_) QueueDraw();
  // Once the window has handled its exposure, the page is drawn and reported.
  if (watched == watched_ && event->type() == QEvent::Expose && pending_) QueueDraw();
  return false;
}

}  // namespace vantiro::runner
