/*
 * Shows a QImage through a pixmap prepared ahead of painting, and turns mouse events into clicks.
 * SetPicture, and in the stretched mode a resize, go through Prepare, which leaves its result in
 * shown_ for paintEvent to draw. Press and release are tied together by pressed_, and both times
 * are stored before the click handler runs, since it reads them.
 */
#include "screen/picture_control.h"

#include <QMouseEvent>
#include <QPainter>

namespace vantiro::runner {

Tpicture::Tpicture(QWidget* parent, Tdisplay display) : QWidget(parent), display_(display) {}

void Tpicture::SetPicture(const QImage& picture) {
  picture_ = picture;
  if (display_ == Tdisplay::kSized) resize(picture_.size());
  Prepare();
  update();
}

// Keeps two prepared pictures and swaps them: after A and then B, asking for A at the same size
// takes it from earlier_ and puts B there. Key and size must both match, as a stretched pixmap
// fits one size only.
void Tpicture::Prepare() {
  const qint64 key = picture_.isNull() ? 0 : picture_.cacheKey();
  if (key == shownKey_ && size() == shownSize_) return;
  const Tprepared current{shownKey_, shownSize_, shown_};
  if (key != 0 && key == earlier_.key && size() == earlier_.size) {
    shown_ = earlier_.shown;
  } else if (key == 0) {
    shown_ = QPixmap();
  } else if (display_ == Tdisplay::kScaled && picture_.size() != size()) {
    shown_ = QPixmap::fromImage(
        picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  } else {
    shown_ = QPixmap::fromImage(picture_);
  }
  shownKey_ = key;
  shownSize_ = size();
  // An empty picture does not push out a kept one: after A, null, B, earlier_ still holds A.
  if (current.key != 0) earlier_ = current;
}

void Tpicture::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (display_ == Tdisplay::kScaled) Prepare();
}

void Tpicture::paintEvent(QPaintEvent* event) {
  if (shown_.isNull()) return;
  QPainter painter(this);
  painter.setClipRegion(event->region());
  // A picture 105 wide in a control 102 wide starts at -3 / 2 = -1.
  if (display_ == Tdisplay::kCentred) {
    // Integer division truncates toward zero, as the page's rule wants for larger pictures too.
    painter.drawPixmap((width() - shown_.width()) / 2, (height() - shown_.height()) / 2, shown_);
  } else {
    painter.drawPixmap(0, 0, shown_);
  }
}

void Tpicture::mousePressEvent(QMouseEvent* event) {
  // Read before anything else, so that handling the event does not count as part of its delay.
  const std::int64_t received = MonotonicNs();
  if (!onClick_) {
    event->ignore();
    return;
  }
  if (event->button() == Qt::LeftButton) {
    pressed_ = true;
    pressTime_ = runner::PressTime(runner::InputStamp(event->timestamp()), received);
  }
  event->accept();
}

void Tpicture::mouseReleaseEvent(QMouseEvent* event) {
  const std::int64_t received = MonotonicNs();
  if (!onClick_) {
    event->ignore();
    return;
  }
  event->accept();
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  releaseTime_ = runner::PressTime(runner::InputStamp(event->timestamp()), received);
  // The rectangle where the control stands now: the event's position is in its own coordinates.
  if (rect().contains(event->position().toPoint())) onClick_();
}

void Tpicture::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!onClick_) {
    event->ignore();
    return;
  }
  // The second press of a double click: its release makes no click.
  pressed_ = false;
  event->accept();
}

}  // namespace vantiro::runner
