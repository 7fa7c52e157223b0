#pragma once
// The application object of both programs, with Qt's own texts (file dialogs, standard buttons) in
// Brazilian Portuguese. Every window handler reports its own failures (RunHandler); should any
// exception still reach the event loop, it is reported in the error box there instead of ending
// the program. The programs remember nothing between runs: what Qt's own
// widgets would keep in the user's settings (the file dialogs' last folder and history) is kept
// in memory for the run and written nowhere, so that no run, however it ends, leaves a file or
// folder of it behind.
#include <QApplication>
#include <QSettings>
#include <memory>

namespace vantiro::gui {

class Application final : public QApplication {
 public:
  Application(int& argc, char** argv, const QString& title);
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  // Every settings object of the process that names the same place shares what this one holds;
  // alive for the whole run, it keeps what the dialogs note.
  std::unique_ptr<QSettings> settingsForThisRun_;
};

}  // namespace vantiro::gui
