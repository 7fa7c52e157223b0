#include "program_title.h"

#include <QFileInfo>

namespace vantiro::runner {

QString ProgramTitle(const QString& programFile) {
  // The extension is what follows the last dot.
  const QString name = QFileInfo(programFile).completeBaseName();
  if (name.isEmpty()) return name;
  return name.left(1).toUpper() + name.mid(1).toLower();
}

}  // namespace vantiro::runner
