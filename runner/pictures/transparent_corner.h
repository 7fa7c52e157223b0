#pragma once
// The pictures of the moving numbers are drawn with one colour transparent, so that the task's
// background shows around the digits: the colour of the picture's bottom-left pixel, or white
// for a two-colour picture.
#include <QImage>
#include <QRgb>

namespace vantiro {

// The transparent colour of a picture (its alpha left opaque). A picture of depth 1 gives white.
// An empty picture gives white.
QRgb TransparentColor(const QImage& picture);

// The picture in 32-bit ARGB with every pixel of its transparent colour made fully transparent
// and every other pixel as it was.
QImage WithTransparentCorner(const QImage& picture);

}  // namespace vantiro
