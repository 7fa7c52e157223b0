#include "gui/cp1252_qstring.h"

#include <QFile>

#include "files/system_path.h"
#include "text/cp1252.h"

namespace vantiro::gui {
namespace {

// Calls visit(c, units) for each character of text: c its code point (a lone surrogate stands
// for itself), units the number of UTF-16 units it takes.
template <typename Visit>
void ForEachCharacter(const QString& text, Visit visit) {
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size;) {
    const QChar unit = text.at(i);
    if (unit.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
      visit(QChar::surrogateToUcs4(unit, text.at(i + 1)), 2);
      i += 2;
    } else {
      visit(static_cast<char32_t>(unit.unicode()), 1);
      ++i;
    }
  }
}

}  // namespace

QString QStringFromCp1252(std::string_view bytes) {
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char b : bytes) {
    // Every Windows-1252 character lies in the Basic Multilingual Plane: one UTF-16 unit.
    *out++ = QChar(static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(b))));
  }
  return text;
}

std::string Cp1252FromQString(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  ForEachCharacter(text, [&bytes](char32_t c, int) {
    bytes += static_cast<char>(c < 0x80 ? static_cast<unsigned char>(c) : UnicodeToCp1252Nearest(c));
  });
  return bytes;
}

bool Cp1252HoldsAll(const QString& text) {
  bool all = true;
  ForEachCharacter(text, [&all](char32_t c, int) {
    if (c >= 0x80 && UnicodeToCp1252(c) < 0) all = false;
  });
  return all;
}

QString Cp1252Holdable(const QString& text) {
  if (Cp1252HoldsAll(text)) return text;
  return QStringFromCp1252(Cp1252FromQString(text));
}

std::string PathFromQString(const QString& path) { return path.toUtf8().toStdString(); }

QString QStringFromPath(const std::string& path) { return QString::fromStdString(path); }

QString ShownPath(const std::string& path) { return QStringFromPath(vantiro::ShownPath(path)); }

}  // namespace vantiro::gui
