#pragma once
// The application object of both programs. Every window handler reports its own failures
// (RunHandler); should any exception still reach the event loop, it is reported in the error box
// there instead of ending the program.
#include <QApplication>

namespace vantiro::gui {

class Application final : public QApplication {
 public:
  Application(int& argc, char** argv, const QString& title);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace vantiro::gui
