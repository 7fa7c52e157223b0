#pragma once
// A picture on the experiment screen, drawn in one of three ways, and the click rule: the left
// button pressed over the picture and released inside its rectangle where it stands at the
// release (a moving picture may have moved away meanwhile); the second press of a double click
// is no click. A picture without a click handler leaves the mouse to what lies beneath.
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <functional>

#include "screen_timing/press_time.h"

namespace vantiro::runner {

enum class Tdisplay {
  kScaled,  // stretched to the control, proportions not kept
  kCentred, // at its own size, centred on the control, cut where it is larger
  kSized,   // the control takes the picture's size and keeps its top-left corner
};

class Tpicture final : public QWidget {
 public:
  Tpicture(QWidget* parent, Tdisplay display);

  // Replaces the picture and redraws the control. Never fails. The two pictures shown last are
  // kept as drawn, so that showing one of them again (the same QImage, shared) costs no scaling.
  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }
  Tdisplay Display() const { return display_; }

  // Called on each click; the handler must not throw.
  void SetClickHandler(std::function<void()> onClick) { onClick_ = std::move(onClick); }
  // When the press and the release of the last click were made (read in the click handler).
  const Tpresstime& PressTime() const { return pressTime_; }
  const Tpresstime& ReleaseTime() const { return releaseTime_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void Prepare();

  // A picture as drawn at one size of the control.
  struct Tprepared {
    qint64 key = 0;  // the QImage's cache key
    QSize size;
    QPixmap shown;
  };

  Tdisplay display_;
  QImage picture_;
  QPixmap shown_;  // the picture as drawn: stretched to the control in the scaled mode
  qint64 shownKey_ = 0;  // what shown_ was drawn from (0: nothing) and at which size
  QSize shownSize_;
  Tprepared earlier_;  // the picture drawn before that one
  std::function<void()> onClick_;
  bool pressed_ = false;
  Tpresstime pressTime_;
  Tpresstime releaseTime_;
};

}  // namespace vantiro::runner
