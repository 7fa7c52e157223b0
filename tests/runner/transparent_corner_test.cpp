// The pictures of the moving numbers: their bottom-left colour, or white for a two-colour bitmap,
// is transparent.
#include "pictures/transparent_corner.h"

#include <gtest/gtest.h>

#include "picture_bytes.h"
#include "pictures/picture_file.h"
#include "temp_folder.h"

namespace vantiro {
namespace {

TEST(TransparentCorner, TheBottomLeftColourBecomesTransparentWhereverItIs) {
  const QColor green(0, 160, 0), blue(0, 0, 200);
  QImage number = testing::Plain(6, 4, blue);
  number.setPixelColor(0, 3, green);  // bottom-left
  number.setPixelColor(5, 0, green);
  number.setPixelColor(2, 2, QColor(0, 160, 1));  // nearly, but not, the same colour

  const QImage shown = WithTransparentCorner(number);
  ASSERT_EQ(shown.size(), number.size());
  EXPECT_EQ(qAlpha(shown.pixel(0, 3)), 0);
  EXPECT_EQ(qAlpha(shown.pixel(5, 0)), 0);
  EXPECT_EQ(shown.pixel(2, 2), qRgb(0, 160, 1));
  EXPECT_EQ(shown.pixel(1, 1), blue.rgb());
}

TEST(TransparentCorner, ATwoColourBitmapHasWhiteTransparentWhateverItsCorner) {
  QImage mono(8, 8, QImage::Format_Mono);
  mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  mono.fill(0);  // black, the bottom-left pixel too
  mono.setPixel(3, 3, 1);
  testing::TempFolder folder;
  const QImage loaded = LoadPictureFile(folder.Write("5.bmp", testing::Encoded(mono, "BMP")));
  ASSERT_EQ(loaded.depth(), 1);

  const QImage shown = WithTransparentCorner(loaded);
  EXPECT_EQ(qAlpha(shown.pixel(3, 3)), 0);
  EXPECT_EQ(shown.pixel(0, 7), qRgb(0, 0, 0));
}

TEST(TransparentCorner, AnEmptyPictureStaysEmpty) {
  EXPECT_TRUE(WithTransparentCorner(QImage()).isNull());
}

}  // namespace
}  // namespace vantiro
