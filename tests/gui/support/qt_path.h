#pragma once
// A test file's path as the windows take it: the bytes that name it on this system, as UTF-8.
#include <QString>
#include <string>

namespace vantiro::testing {

inline QString QtPath(const std::string& path) { return QString::fromStdString(path); }

}  // namespace vantiro::testing
