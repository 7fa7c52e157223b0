#include "gui/protocol_box.h"

#include <QTextDocument>

#include "gui/plain_text_layout.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include "gui/cp1252_qstring.h"

namespace vantiro::gui {

QString ProtocolBoxInput(const QString& text) {
  QString lines = text;
  lines.replace(QChar::LineSeparator, u'\n').replace(QChar::ParagraphSeparator, u'\n');
  return Cp1252Holdable(lines);
}

ProtocolBox::ProtocolBox(QWidget* parent) : QPlainTextEdit(parent) {
  // A document of the box's own, laid out without keeping the widest line (plain_text_layout.h).
  auto* text = new QTextDocument(this);
  text->setDocumentLayout(new PlainTextLayout(text));
  setDocument(text);
  text->setDefaultFont(font());
  setTabChangesFocus(true);
  // Long lines wrap at the box's width; the vertical scroll bar is always there.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void ProtocolBox::keyPressEvent(QKeyEvent* event) {
  // Shift+Enter would insert a line separator inside the line; it starts a new line as Enter does.
  if (event->matches(QKeySequence::InsertLineSeparator)) {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                    event->isAutoRepeat(), static_cast<quint16>(event->count()));
    QPlainTextEdit::keyPressEvent(&enter);
    event->setAccepted(enter.isAccepted());
    return;
  }
  const QString typed = event->text();
  if (typed.isEmpty() || Cp1252HoldsAll(typed)) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  QKeyEvent mapped(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                   event->nativeVirtualKey(), event->nativeModifiers(), ProtocolBoxInput(typed),
                   event->isAutoRepeat(), static_cast<quint16>(event->count()), event->device());
  QPlainTextEdit::keyPressEvent(&mapped);
  event->setAccepted(mapped.isAccepted());
}

void ProtocolBox::inputMethodEvent(QInputMethodEvent* event) {
  const QString committed = event->commitString();
  if (Cp1252HoldsAll(committed)) {
    QPlainTextEdit::inputMethodEvent(event);
    return;
  }
  QInputMethodEvent mapped(event->preeditString(), event->attributes());
  mapped.setCommitString(ProtocolBoxInput(committed), event->replacementStart(),
                         event->replacementLength());
  QPlainTextEdit::inputMethodEvent(&mapped);
  event->setAccepted(mapped.isAccepted());
}

void ProtocolBox::insertFromMimeData(const QMimeData* source) {
  if (source == nullptr || !source->hasText()) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  QMimeData plain;
  plain.setText(ProtocolBoxInput(source->text()));
  QPlainTextEdit::insertFromMimeData(&plain);
}

}  // namespace vantiro::gui
