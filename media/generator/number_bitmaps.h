#pragma once
// The eleven number bitmaps 0.bmp to 10.bmp: 102 × 102, 24-bit, a dark bold number centred on
// white. The screen draws them with the colour of the bottom-left pixel (white) as transparent,
// so the number floats over the task background. A thin near-white rim around the strokes is not
// transparent: it keeps the number readable over any part of the background, and the rim is drawn
// without antialiasing so that no half-white pixel leaves a grey fringe around it.
#include <QImage>
#include <string>

namespace vantiro::media {

inline constexpr int kNumberBitmapSize = 102;
inline constexpr int kHighestNumber = 10;

QImage NumberBitmap(int value);

// Writes 0.bmp to 10.bmp into the folder midia.
void WriteNumberBitmaps(const std::string& midia);

}  // namespace vantiro::media
