#pragma once
// The application's title, the caption of its error boxes: the program file's name without its
// folder and extension, its first letter in upper case and the letters after it in lower case
// ("tobrin" gives "Tobrin").
#include <QString>

namespace vantiro::runner {

QString ProgramTitle(const QString& programFile);

}  // namespace vantiro::runner
