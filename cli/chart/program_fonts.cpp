/*
 * Registers with Qt, in name order, the .ttf files lying directly in the fonts folder next to the
 * executable; subfolders are not searched.
 */
#include "chart/program_fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

namespace vantiro::cli {

void AddProgramFonts() {
  const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
  for (const QString& name : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name)) {
    QFontDatabase::addApplicationFont(fonts.filePath(name));
  }
}

}  // namespace vantiro::cli
