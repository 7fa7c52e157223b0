#pragma once
// Picture files made by the tests, as bytes.
#include <QColor>
#include <QImage>
#include <string>

namespace vantiro::testing {

// The image encoded by Qt's writer for format ("JPG", "BMP", "PNG", "ICO").
std::string Encoded(const QImage& image, const char* format);

// A picture of the size in one colour.
QImage Plain(int width, int height, QColor color);

// A JPEG of the size in one colour, written in CMYK with the Adobe marker, whose inks Adobe's
// programs store inverted (255 = no ink).
std::string AdobeCmykJpeg(int width, int height, int c, int m, int y, int k);

// The JPEG with an EXIF block saying that the picture must be turned a quarter to the right.
std::string WithExifQuarterTurn(const std::string& jpeg);

}  // namespace vantiro::testing
