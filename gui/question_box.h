#pragma once
// The programs' warning box that asks before going on: application-modal, a warning icon, the
// title "Aviso", the text as plain text and two buttons, one to go back and one to go on. Going
// back is the default button and also what Escape and the window's close button do. Returns true
// only when the button that goes on was pressed.
#include <QString>
#include <functional>

class QWidget;

namespace vantiro::gui {

struct Tquestion {
  QString text;
  QString back;  // the default button's caption
  QString goOn;
};

bool AskToGoOn(QWidget* parent, const Tquestion& question);

// What asks: by default the real message box. Tests put in a hook that records the question and
// answers it; the previous hook is returned.
using QuestionBoxShower = std::function<bool(QWidget* parent, const Tquestion& question)>;
QuestionBoxShower SetQuestionBoxShower(QuestionBoxShower shower);

}  // namespace vantiro::gui
