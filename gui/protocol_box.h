#pragma once
// The multi-line text box that shows a protocol. It holds only what Windows-1252 can hold: a
// character typed, composed, pasted or dropped that the code page lacks is replaced by its
// nearest mapping before it enters the box, so that what the box shows is what is saved. Enter
// and Shift+Enter start a new line; Tab moves the focus on. Long lines wrap at the box's width,
// under an ever-present vertical scroll bar.
#include <QPlainTextEdit>

namespace vantiro::gui {

class ProtocolBox : public QPlainTextEdit {
 public:
  explicit ProtocolBox(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
};

// Text as the box takes it in: line and paragraph separators become line breaks, and every other
// character Windows-1252 cannot hold becomes its nearest mapping.
QString ProtocolBoxInput(const QString& text);

}  // namespace vantiro::gui
