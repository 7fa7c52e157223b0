/*
 * Routes every warning through one replaceable function kept for the life of the process, so a
 * hook can stand in for the blocking dialog.
 */
#include "gui/warning_box.h"

#include <QMessageBox>

namespace vantiro::gui {
namespace {

void ShowMessageBox(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Aviso"), text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

WarningBoxShower& Shower() {
  static WarningBoxShower shower = ShowMessageBox;
  return shower;
}

}  // namespace

void ShowWarning(QWidget* parent, const QString& text) { Shower()(parent, text); }

WarningBoxShower SetWarningBoxShower(WarningBoxShower shower) {
  WarningBoxShower previous = std::move(Shower());
  // An empty function brings the message box back, so ShowWarning always finds something to call.
  Shower() = shower ? std::move(shower) : WarningBoxShower(ShowMessageBox);
  return previous;
}

}  // namespace vantiro::gui
