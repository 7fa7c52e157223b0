#pragma once
// The programs' own warning box: application-modal, a warning icon, the title "Aviso", the text
// as plain text and one OK button. Returns once it is dismissed.
#include <QString>
#include <functional>

class QWidget;

namespace vantiro::gui {

void ShowWarning(QWidget* parent, const QString& text);

// What shows the warning box: by default the real message box. Tests put in a hook that records
// the text; the previous hook is returned.
using WarningBoxShower = std::function<void(QWidget* parent, const QString& text)>;
WarningBoxShower SetWarningBoxShower(WarningBoxShower shower);

}  // namespace vantiro::gui
