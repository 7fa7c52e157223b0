#include "gui/window_frame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace vantiro::gui {
namespace {

// Watches the window until its frame is known, then fits the frame to the wanted rectangle once.
class FrameFitter final : public QObject {
 public:
  FrameFitter(QWidget& window, const QRect& frame) : QObject(&window), window_(window), frame_(frame) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ &&
        (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)) {
      QTimer::singleShot(0, this, [this] { Fit(); });
    }
    return false;
  }

 private:
  void Fit() {
    if (window_.windowHandle() == nullptr || !window_.isVisible()) return;
    const QMargins margins = window_.windowHandle()->frameMargins();
    if (margins.isNull()) return;  // not framed (yet)
    // Only the size first given is corrected: a window the user resized keeps its size.
    if (window_.size() == frame_.size()) {
      window_.resize(frame_.width() - margins.left() - margins.right(),
                     frame_.height() - margins.top() - margins.bottom());
      window_.move(frame_.topLeft());
    }
    deleteLater();
  }

  QWidget& window_;
  QRect frame_;
};

}  // namespace

void PlaceOuterFrame(QWidget& window, const QRect& wanted) {
  const QRect area = WorkAreaAt(wanted.topLeft());
  const QRect frame = area.isEmpty() ? wanted : FrameWithin(wanted, area);
  window.resize(frame.size());
  window.move(frame.topLeft());  // a window's position is that of its frame
  new FrameFitter(window, frame);
}

QRect FrameWithin(const QRect& frame, const QRect& workArea) {
  const QSize size = frame.size().boundedTo(workArea.size());
  const auto within = [](int start, int length, int areaStart, int areaLength) {
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
  };
  return QRect(within(frame.left(), size.width(), workArea.left(), workArea.width()),
               within(frame.top(), size.height(), workArea.top(), workArea.height()),
               size.width(), size.height());
}

QRect WorkAreaAt(const QPoint& point) {
  const QScreen* screen = QGuiApplication::screenAt(point);
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen == nullptr ? QRect() : screen->availableGeometry();
}

}  // namespace vantiro::gui
