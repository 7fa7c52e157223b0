/*
 * Keys out one colour of a picture: the key is read from the source picture, before conversion,
 * and compared without alpha against each pixel of an ARGB32 copy.
 */
#include "pictures/transparent_corner.h"

namespace vantiro {

QRgb TransparentColor(const QImage& picture) {
  if (picture.isNull() || picture.depth() == 1) return qRgb(255, 255, 255);
  return picture.pixel(0, picture.height() - 1) | 0xFF000000u;
}

QImage WithTransparentCorner(const QImage& picture) {
  const QRgb key = TransparentColor(picture) & 0x00FFFFFFu;
  QImage result = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < result.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < result.width(); ++x) {
      // With key 0xFF00FF, the opaque pixel 0xFFFF00FF becomes 0x00FF00FF.
      if ((row[x] & 0x00FFFFFFu) == key) row[x] = key;  // alpha 0
    }
  }
  return result;
}

}  // namespace vantiro
