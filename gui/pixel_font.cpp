/*
 * Builds a font from an ordered family list: Qt tries the names in turn, so the Liberation one
 * serves where the Arial one is missing.
 */
#include "gui/pixel_font.h"

#include <QStringList>

namespace vantiro::gui {

QFont PixelFont(FontFace face, int pixels, bool bold) {
  QFont font;
  font.setFamilies(face == FontFace::kArial
                       ? QStringList{QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}
                       : QStringList{QStringLiteral("Arial Narrow"),
                                     QStringLiteral("Liberation Sans Narrow")});
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

}  // namespace vantiro::gui
