#include "qt_session.h"

#include <QApplication>
#include <QtGlobal>

namespace vantiro::fuzz {

void StartQtApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  // No display: the offscreen platform draws in memory.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "vantiro_fuzz";
  static char* argv[] = {name, nullptr};
  static QApplication application(argc, argv);
}

}  // namespace vantiro::fuzz
