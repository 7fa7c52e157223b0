// The programs' icons as the desktop's icon theme takes them: a PNG of each size that the file
// name says, square, transparent around the rounded tile and opaque inside it, and an SVG that
// draws the same picture.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdlib>
#include <string>

namespace vantiro::media_tests {
namespace {

const std::string kIcons = VANTIRO_ICONS_DIR;
constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};
constexpr const char* kPrograms[] = {"tobrin", "lusket"};

QImage Png(const std::string& program, int size) {
  return QImage(QString::fromStdString(kIcons + "/" + program + "-" + std::to_string(size) + ".png"))
      .convertToFormat(QImage::Format_ARGB32);
}

// Transparent at the four corners, opaque in the middle.
void ExpectTileShape(const QImage& image) {
  const int last = image.width() - 1;
  for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)}) {
    EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << corner.x() << "," << corner.y();
  }
  EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
}

TEST(Icons, EveryPngHasTheSizeOfItsNameAndTheTileShape) {
  for (const char* program : kPrograms) {
    for (const int size : kSizes) {
      SCOPED_TRACE(std::string(program) + " " + std::to_string(size));
      const QImage image = Png(program, size);
      ASSERT_FALSE(image.isNull());
      EXPECT_EQ(image.width(), size);
      EXPECT_EQ(image.height(), size);
      ExpectTileShape(image);
    }
  }
}

TEST(Icons, TheSvgDrawsWhatThePngsShow) {
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    QSvgRenderer svg(QString::fromStdString(kIcons + "/" + program + ".svg"));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBox(), QRect(0, 0, 256, 256));
    QImage drawn(128, 128, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    {
      QPainter painter(&drawn);
      painter.setRenderHint(QPainter::Antialiasing);
      svg.render(&painter);
    }
    ExpectTileShape(drawn);
    const QImage png = Png(program, 128);
    long long difference = 0;
    for (int y = 0; y < 128; ++y) {
      for (int x = 0; x < 128; ++x) {
        const QRgb a = drawn.pixel(x, y);
        const QRgb b = png.pixel(x, y);
        difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                      std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
      }
    }
    // On average a few levels a channel: the same shapes, antialiased a little differently.
    EXPECT_LT(static_cast<double>(difference) / (128.0 * 128.0 * 4.0), 4.0);
  }
}

}  // namespace
}  // namespace vantiro::media_tests
