/*
 * Rewrites a locale's short time format as one with seconds. Pieces splits the format into fields
 * and literal texts; TimeFormWithSeconds then picks out the hour, the separator and the AM/PM
 * field and assembles a new format from them, dropping the other pieces. The separator is quoted
 * again on the way out, since the pieces hold literal text without its quotes.
 */
#include "regional_clock/time_form.h"

#include <vector>

namespace vantiro {
namespace {

// One piece of a Qt time format: a field (its letters as written) or literal text (unquoted).
struct Tpiece {
  enum Tkind { hour, minute, second, ampm, otherField, literal } kind;
  QString text;
};

bool IsFieldLetter(QChar c) { return QStringLiteral("hHmsztaA").contains(c); }

Tpiece::Tkind KindOf(QChar letter) {
  switch (letter.unicode()) {
    case 'h':
    case 'H':
      return Tpiece::hour;
    case 'm':
      return Tpiece::minute;
    case 's':
      return Tpiece::second;
    case 'a':
    case 'A':
      return Tpiece::ampm;
    default:
      return Tpiece::otherField;
  }
}

// "h:mm AP" gives five pieces: hour "h", literal ":", minute "mm", literal " " and ampm "AP".
std::vector<Tpiece> Pieces(const QString& format) {
  std::vector<Tpiece> pieces;
  auto addLiteral = [&pieces](const QString& text) {
    // Neighbouring literals are joined, because unquoted characters arrive one at a time and the
    // search for the separator expects a single piece between hour and minute.
    if (!pieces.empty() && pieces.back().kind == Tpiece::literal) {
      pieces.back().text += text;
    } else {
      pieces.push_back({Tpiece::literal, text});
    }
  };
  for (qsizetype i = 0; i < format.size();) {
    const QChar c = format[i];
    if (c == u'\'') {
      // A quoted text, in which a doubled quote stands for one; a doubled quote outside is one.
      QString text;
      qsizetype j = i + 1;
      if (j < format.size() && format[j] == u'\'') {
        addLiteral(QStringLiteral("'"));
        i = j + 1;
        continue;
      }
      while (j < format.size()) {
        if (format[j] == u'\'') {
          if (j + 1 < format.size() && format[j + 1] == u'\'') {
            text += u'\'';
            j += 2;
            continue;
          }
          break;
        }
        text += format[j++];
      }
      addLiteral(text);
      // Steps over the closing quote. If the quote is never closed, the text runs to the end of
      // the format and the loop stops.
      i = j + 1;
    } else if (IsFieldLetter(c)) {
      qsizetype j = i + 1;
      // AM/PM is one letter with an optional p, while the other fields are runs of the same
      // letter, such as "HH".
      if (c == u'a' || c == u'A') {
        if (j < format.size() && (format[j] == u'p' || format[j] == u'P')) ++j;
      } else {
        while (j < format.size() && format[j] == c) ++j;
      }
      pieces.push_back({KindOf(c), format.mid(i, j - i)});
      i = j;
    } else {
      addLiteral(QString(c));
      ++i;
    }
  }
  return pieces;
}

// Without quotes, a separator containing a letter such as "h" would be read as a field. Empty text
// stays empty, because a bare pair of quotes would stand for an apostrophe.
QString Quoted(const QString& text) {
  if (text.isEmpty()) return {};
  QString escaped = text;
  escaped.replace(u'\'', QStringLiteral("''"));
  return u'\'' + escaped + u'\'';
}

}  // namespace

QString TimeFormWithSeconds(const QLocale& locale) {
  const std::vector<Tpiece> pieces = Pieces(locale.timeFormat(QLocale::ShortFormat));
  // These stand when the format has no hour, giving 24-hour time with colons.
  QString hour = QStringLiteral("HH");
  QString separator = QStringLiteral(":");
  QString ampm;
  bool ampmFirst = false;
  bool hourSeen = false;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Tpiece& piece = pieces[i];
    if (piece.kind == Tpiece::hour && !hourSeen) {
      hour = piece.text;
      hourSeen = true;
      // The separator: the text between the hour and the minutes that follow it.
      if (i + 2 < pieces.size() && pieces[i + 1].kind == Tpiece::literal &&
          pieces[i + 2].kind == Tpiece::minute) {
        separator = pieces[i + 1].text;
      } else if (i + 1 < pieces.size() && pieces[i + 1].kind == Tpiece::minute) {
        // Hour and minutes that touch have no separator, so "HHmm" becomes "HHmmss".
        separator.clear();
      }
    } else if (piece.kind == Tpiece::ampm && ampm.isEmpty()) {
      ampm = piece.text;
      // An AM/PM field met before any hour belongs in front.
      ampmFirst = !hourSeen;
    }
  }
  const QString sep = Quoted(separator);
  QString form = hour + sep + QStringLiteral("mm") + sep + QStringLiteral("ss");
  // "h:mm AP" ends as "h':'mm':'ss AP".
  if (!ampm.isEmpty()) form = ampmFirst ? ampm + u' ' + form : form + u' ' + ampm;
  return form;
}

}  // namespace vantiro
