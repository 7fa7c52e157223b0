#include "gui/application.h"

#include <QSettings>
#include <QWidget>

#include "gui/error_box.h"

namespace vantiro::gui {

Application::Application(int& argc, char** argv, const QString& title)
    : QApplication(argc, argv) {
  SetApplicationTitle(title);
  for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    QSettings::setPath(format, QSettings::UserScope, settingsForThisRun_.path());
  }
}

bool Application::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  RunHandler(qobject_cast<QWidget*>(receiver),
             [&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

}  // namespace vantiro::gui
