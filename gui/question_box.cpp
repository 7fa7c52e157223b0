/*
 * Asks through one replaceable function kept in a static, which starts as the real message box.
 * AskToGoOn passes the question to whichever function is current and returns its answer, and
 * SetQuestionBoxShower swaps that function.
 */
#include "gui/question_box.h"

#include <QMessageBox>
#include <QPushButton>

namespace vantiro::gui {
namespace {

bool ShowMessageBox(QWidget* parent, const Tquestion& question) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Aviso"), question.text,
                  QMessageBox::NoButton, parent);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  QPushButton* back = box.addButton(question.back, QMessageBox::RejectRole);
  QPushButton* goOn = box.addButton(question.goOn, QMessageBox::AcceptRole);
  box.setDefaultButton(back);
  box.setEscapeButton(back);
  box.exec();
  // Escape reports the back button as clicked, so it gives false too.
  return box.clickedButton() == goOn;
}

QuestionBoxShower& Shower() {
  static QuestionBoxShower shower = ShowMessageBox;
  return shower;
}

}  // namespace

bool AskToGoOn(QWidget* parent, const Tquestion& question) { return Shower()(parent, question); }

QuestionBoxShower SetQuestionBoxShower(QuestionBoxShower shower) {
  QuestionBoxShower previous = std::move(Shower());
  // An empty function brings the real box back, so there is always something to call.
  Shower() = shower ? std::move(shower) : QuestionBoxShower(ShowMessageBox);
  return previous;
}

}  // namespace vantiro::gui
