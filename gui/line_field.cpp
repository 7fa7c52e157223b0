/*
 * Cleans what the user enters as it is edited; setText does not emit textEdited, so writing the
 * result back starts no loop.
 */
#include "gui/line_field.h"

#include <QLineEdit>

#include "gui/cp1252_qstring.h"

namespace vantiro::gui {

QString OneLineInput(const QString& text) {
  QString line = text;
  // Done before the single characters, so that a CR LF pair gives one space, not two.
  line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  for (const QChar brk : {QChar(u'\r'), QChar(u'\n'), QChar(QChar::LineSeparator),
                          QChar(QChar::ParagraphSeparator)}) {
    line.replace(brk, u' ');
  }
  return Cp1252Holdable(line);
}

void KeepToOneLine(QLineEdit& field) {
  QObject::connect(&field, &QLineEdit::textEdited, &field, [&field](const QString& text) {
    const QString line = OneLineInput(text);
    if (line == text) return;
    // A text of 4 units cleaned to 3 moves the caret from 4 to 3.
    const int caret = field.cursorPosition() - static_cast<int>(text.size() - line.size());
    field.setText(line);
    field.setCursorPosition(std::max(0, caret));
  });
}

}  // namespace vantiro::gui
