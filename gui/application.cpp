#include "gui/application.h"

#include <QWidget>

#include "gui/error_box.h"

namespace vantiro::gui {

Application::Application(int& argc, char** argv, const QString& title)
    : QApplication(argc, argv) {
  SetApplicationTitle(title);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  RunHandler(qobject_cast<QWidget*>(receiver),
             [&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

}  // namespace vantiro::gui
