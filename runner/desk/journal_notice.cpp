#include "desk/journal_notice.h"

#include <QLayout>
#include <QTimer>

#include "gui/error_box.h"

namespace vantiro::runner {

Tjournalnotice::Tjournalnotice(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("diario"));
  setTextFormat(Qt::PlainText);
  // A long file name does not widen the view: the text wraps within the view's width, and takes
  // the height it needs.
  QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Minimum);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setWordWrap(true);
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, QColor(0xb0, 0x00, 0x00));
  setPalette(palette);
  hide();
  timer_ = new QTimer(this);
  timer_->setInterval(kPeriodMs);
  connect(timer_, &QTimer::timeout, this, [this] { gui::RunHandler(this, [this] { Update(); }); });
}

void Tjournalnotice::Follow(std::function<QString()> notice) {
  notice_ = std::move(notice);
  Update();
  timer_->start();
}

void Tjournalnotice::Update() {
  const QString said = notice_ ? notice_() : QString();
  if (said == text()) return;
  setText(said);
  setVisible(!said.isEmpty());
  // The window grows to show the whole notice.
  QWidget* view = window();
  if (view == this || view->layout() == nullptr) return;
  const int needed = view->layout()->totalHeightForWidth(view->width());
  if (needed > view->height()) view->resize(view->width(), needed);
}

}  // namespace vantiro::runner
