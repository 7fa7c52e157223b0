#pragma once
// The notice of the view of a session that the session's journals are not being written: it
// asks what to say again and again (and whenever the view changes), so that a journal that stops
// is told at once, and for as long as it stays so; it says nothing while the journals are whole.
#include <QLabel>
#include <QString>
#include <functional>

class QTimer;

namespace vantiro::runner {

class Tjournalnotice final : public QLabel {
 public:
  explicit Tjournalnotice(QWidget* parent = nullptr);

  // What to say of the journals now; an empty text says nothing. Asked at once and from then on.
  void Follow(std::function<QString()> notice);
  // Asks at once.
  void Update();

  // How often the notice asks.
  static constexpr int kPeriodMs = 250;

 private:
  std::function<QString()> notice_;
  QTimer* timer_ = nullptr;
};

}  // namespace vantiro::runner
