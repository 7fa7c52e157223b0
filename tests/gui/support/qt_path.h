#pragma once
// A test file's path as the windows take it: the bytes that name it on this system, as UTF-8.
#include <QDir>
#include <QString>
#include <string>

namespace vantiro::testing {

inline QString QtPath(const std::string& path) { return QString::fromStdString(path); }

// A path as the windows show it, in their boxes and warnings: with the system's own separators.
inline QString ShownPath(const QString& path) { return QDir::toNativeSeparators(path); }
inline QString ShownPath(const std::string& path) { return ShownPath(QString::fromStdString(path)); }
inline QString ShownPath(const char* path) { return ShownPath(QString::fromUtf8(path)); }

}  // namespace vantiro::testing
