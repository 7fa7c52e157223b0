#include "gui/application.h"

#include <QSettings>
#include <QWidget>

#include "gui/error_box.h"
#include "gui/qt_translation.h"

namespace vantiro::gui {
namespace {

// The user's settings are placed in Qt's resource system, which is read-only and has no such
// folder: saving them fails without touching any disk, and they live only in memory.
const QString kNowhere = QStringLiteral(":/vantiro-settings-of-the-run");

}  // namespace

Application::Application(int& argc, char** argv, const QString& title)
    : QApplication(argc, argv) {
  SetApplicationTitle(title);
  LoadQtPortuguese(*this);
  for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    QSettings::setPath(format, QSettings::UserScope, kNowhere);
  }
  // Qt's widgets keep their settings under this name.
  settingsForThisRun_ =
      std::make_unique<QSettings>(QSettings::UserScope, QStringLiteral("QtProject"));
}

bool Application::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  RunHandler(qobject_cast<QWidget*>(receiver),
             [&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

}  // namespace vantiro::gui
