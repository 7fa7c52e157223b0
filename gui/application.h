#pragma once
// The application object of both programs. Every window handler reports its own failures
// (RunHandler); should any exception still reach the event loop, it is reported in the error box
// there instead of ending the program. The programs remember nothing between runs: what Qt's own
// widgets would keep in the user's settings (the file dialogs' last folder and history) goes to a
// folder that lasts as long as the run.
#include <QApplication>
#include <QTemporaryDir>

namespace vantiro::gui {

class Application final : public QApplication {
 public:
  Application(int& argc, char** argv, const QString& title);
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  QTemporaryDir settingsForThisRun_;
};

}  // namespace vantiro::gui
