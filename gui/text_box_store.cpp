#include "gui/text_box_store.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "gui/cp1252_qstring.h"
#include "text/line_breaks.h"

namespace vantiro::gui {

TextBoxStore::TextBoxStore(QPlainTextEdit& box) : box_(box) {
  // contentsChanged comes once an edit is complete (a load, one appended line, one keystroke).
  connection_ = QObject::connect(&document(), &QTextDocument::contentsChanged, [this] {
    if (changed_) changed_();
  });
}

TextBoxStore::~TextBoxStore() { QObject::disconnect(connection_); }

QTextDocument& TextBoxStore::document() const { return *box_.document(); }

std::int64_t TextBoxStore::SegmentCount() const { return document().blockCount(); }

std::string TextBoxStore::Segment(std::int64_t i) const {
  // QTextBlock::text keeps no-break spaces as they are (toPlainText would turn them into spaces).
  return Cp1252FromQString(document().findBlockByNumber(static_cast<int>(i)).text());
}

bool TextBoxStore::LastSegmentEmpty() const {
  // A block's length counts its break; the last block's final break is always there.
  return document().lastBlock().length() <= 1;
}

std::string TextBoxStore::Text() const {
  std::string text;
  text.reserve(static_cast<std::size_t>(document().characterCount()) +
               static_cast<std::size_t>(document().blockCount()));
  for (QTextBlock block = document().firstBlock(); block.isValid(); block = block.next()) {
    if (block != document().firstBlock()) text += kLineBreak;
    text += Cp1252FromQString(block.text());
  }
  return text;
}

void TextBoxStore::Append(std::string_view bytes) {
  // The document takes CR LF as one block break.
  QTextCursor end(&document());
  end.movePosition(QTextCursor::End);
  end.insertText(QStringFromCp1252(bytes));
}

void TextBoxStore::Assign(std::string_view bytes) {
  document().setPlainText(QStringFromCp1252(bytes));
}

void TextBoxStore::SetChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

}  // namespace vantiro::gui
