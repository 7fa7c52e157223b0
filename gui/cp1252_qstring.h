#pragma once
// The Unicode edge: texts are Windows-1252 bytes everywhere but in the widgets. Bytes become
// characters losslessly (every byte value, the five the code page leaves undefined included);
// characters become bytes by the nearest rule, so that a character the code page cannot hold
// never makes a text fail.
#include <QString>
#include <string>
#include <string_view>

namespace vantiro::gui {

// The characters of Windows-1252 bytes, one character a byte.
QString QStringFromCp1252(std::string_view bytes);

// The Windows-1252 bytes of a text; a character the code page cannot hold gives the byte of its
// nearest mapping (a surrogate pair is one character).
std::string Cp1252FromQString(const QString& text);

// True when every character of text has a byte of its own in Windows-1252.
bool Cp1252HoldsAll(const QString& text);

// The text as Windows-1252 holds it: every character the code page cannot hold replaced by its
// nearest mapping. Equal to QStringFromCp1252(Cp1252FromQString(text)).
QString Cp1252Holdable(const QString& text);

// A file path as the core spells it, and back: UTF-8 on every system (on Linux the file system's
// own spelling; on Windows the core's file layer turns it into the system's UTF-16 names).
std::string PathFromQString(const QString& path);
QString QStringFromPath(const std::string& path);
// A path as the experimenter reads it in a window: with the system's own separators
// ("C:\Users\Ana\Documents\Vantiro\registro" on Windows, unchanged on Linux).
QString ShownPath(const std::string& path);

}  // namespace vantiro::gui
