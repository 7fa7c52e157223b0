/*
 * Names an entry by testing for a root first, since a root is a folder too, and then by its last
 * extension in any case: "a.tar.gz" gives "Arquivo GZ".
 */
#include "gui/file_types.h"

#include <QDir>

namespace vantiro::gui {

QString FileTypes::type(const QFileInfo& info) const {
  if (info.isRoot()) return QStringLiteral("Unidade");
  if (info.isDir()) return QStringLiteral("Pasta");
  const QString suffix = info.suffix().toLower();
  if (suffix == QLatin1String("txt")) return QStringLiteral("Documento de texto");
  if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) {
    return QStringLiteral("Imagem JPEG");
  }
  if (suffix.isEmpty()) return QStringLiteral("Arquivo");
  return QStringLiteral("Arquivo ") + suffix.toUpper();
}

}  // namespace vantiro::gui
