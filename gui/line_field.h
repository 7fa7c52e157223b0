#pragma once
// A one-line field whose text becomes one line of a protocol file: it holds no line break (a
// pasted break becomes a space, so that a block keeps its eight lines) and only what Windows-1252
// can hold (other characters become their nearest mapping), so that the field shows what is
// written.
#include <QString>

class QLineEdit;

namespace vantiro::gui {

void KeepToOneLine(QLineEdit& field);

// Text as such a field takes it in.
QString OneLineInput(const QString& text);

}  // namespace vantiro::gui
