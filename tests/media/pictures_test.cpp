// The pictures decode with the sizes the experiment screen expects, and stay readable under the
// number task's dark numbers and black question.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <string>

#include "staged_folder.h"

namespace vantiro::media_tests {
namespace {

constexpr int kPageWidth = 784;
constexpr int kPageHeight = 561;
constexpr int kNumberSize = 102;

// Decodes a staged picture by the decoder that its extension names, as the screen does.
QImage LoadPicture(const std::string& relpath) {
  const std::string bytes = ReadStaged(relpath);
  // The buffer points at this array and the reader at the buffer, so both have to live until
  // read() is done.
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  const std::string extension = relpath.substr(relpath.rfind('.') + 1);
  QImageReader reader(&buffer, extension == "bmp" ? "bmp" : "jpg");
  QImage image = reader.read();
  // ASSERT_ macros need a function that returns void, so a failed decode is recorded here and a
  // null image goes back. A test that reads single pixels must check for null itself.
  EXPECT_FALSE(image.isNull()) << relpath << ": " << reader.errorString().toStdString();
  return image;
}

// Starts at the highest byte and works down: 66 00 read with a count of 2 gives 0x0066 = 102. A
// position past the end throws through at().
std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int k = count - 1; k >= 0; --k) {
    value = value << 8 | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(k)));
  }
  return value;
}

// WCAG relative luminance and contrast ratio.
double Luminance(QRgb rgb) {
  // Undoes the sRGB curve, since the weights below hold for linear light; black comes out as 0 and
  // white as 1.
  auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}
// The order of the colours does not matter. The ratio runs from 1 for equal luminance to 1.05 /
// 0.05 = 21 for black on white.
double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The mask drops alpha, which pixel() returns in the top byte.
bool IsWhite(QRgb rgb) { return (rgb & 0xFFFFFF) == 0xFFFFFF; }

// The darkest colour of a picture: the ink of a number bitmap.
QRgb Darkest(const QImage& image) {
  // White is the start value, so a blank or null image gives white.
  QRgb darkest = qRgb(255, 255, 255);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (Luminance(image.pixel(x, y)) < Luminance(darkest)) darkest = image.pixel(x, y);
    }
  }
  return darkest;
}

std::string ByFileName(const testing::TestParamInfo<const char*>& info) {
  return CaseName(info.param);
}

std::string NumberPath(int value) { return "midia/" + std::to_string(value) + ".bmp"; }

class NumberBitmap : public testing::TestWithParam<int> {};

TEST_P(NumberBitmap, IsAnUncompressed24BitBitmapOf102By102) {
  const std::string bytes = ReadStaged(NumberPath(GetParam()));
  // The file header takes 14 bytes and the info header 40; the fields read below lie within them.
  ASSERT_GE(bytes.size(), 54u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(LittleEndian(bytes, 2, 4), bytes.size());
  EXPECT_EQ(LittleEndian(bytes, 18, 4), static_cast<std::uint32_t>(kNumberSize));  // width
  EXPECT_EQ(LittleEndian(bytes, 22, 4), static_cast<std::uint32_t>(kNumberSize));  // height
  EXPECT_EQ(LittleEndian(bytes, 28, 2), 24u);                                      // bits
  EXPECT_EQ(LittleEndian(bytes, 30, 4), 0u);                                       // no compression
  const QImage image = LoadPicture(NumberPath(GetParam()));
  EXPECT_EQ(image.size(), QSize(kNumberSize, kNumberSize));
}

TEST_P(NumberBitmap, BottomLeftPixelIsTheWhiteBackground) {
  const QImage image = LoadPicture(NumberPath(GetParam()));
  ASSERT_FALSE(image.isNull());
  // The screen treats this colour as transparent: it must be the background, not the ink.
  EXPECT_TRUE(IsWhite(image.pixel(0, image.height() - 1)));
}

TEST_P(NumberBitmap, DarkNumberIsCentredWithAMargin) {
  const QImage image = LoadPicture(NumberPath(GetParam()));
  ASSERT_FALSE(image.isNull());
  // The bounds start inside out, so the first dark pixel sets all four, and right stays -1 when
  // there is none.
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (Luminance(image.pixel(x, y)) < 0.1) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  ASSERT_GE(right, 0) << "no dark ink";
  EXPECT_GE(bottom - top, kNumberSize / 2) << "the number is too small to read";
  // Pixels 0 to 101 have their middle at 50.5: ink from column 30 to 71 is exactly centred, and an
  // offset of up to 3 passes.
  EXPECT_NEAR((left + right) / 2.0, (kNumberSize - 1) / 2.0, 3);
  EXPECT_NEAR((top + bottom) / 2.0, (kNumberSize - 1) / 2.0, 3);
  // The smallest of the four margins counts; on the right, ink may reach column 97, as 101 - 97 =
  // 4.
  EXPECT_GE(std::min({left, top, kNumberSize - 1 - right, kNumberSize - 1 - bottom}), 4);
}

// Range leaves out its end, so 11 is needed to include the number 10.
INSTANTIATE_TEST_SUITE_P(ZeroToTen, NumberBitmap, testing::Range(0, 11));

TEST(NumberBitmaps, NoTwoAreAlike) {
  for (int a = 0; a <= 10; ++a) {
    // Starting at a + 1 compares each pair once, 55 in all, and no picture with itself.
    for (int b = a + 1; b <= 10; ++b) {
      EXPECT_FALSE(LoadPicture(NumberPath(a)) == LoadPicture(NumberPath(b))) << a << " and " << b;
    }
  }
}

class PagePicture : public testing::TestWithParam<const char*> {};

TEST_P(PagePicture, IsAJpegOfThePageSize) {
  const std::string relpath = GetParam();
  // A JPEG opens with the marker FF D8, and the next marker begins with FF. Checking the bytes
  // keeps a picture of another format from passing by its extension.
  EXPECT_EQ(ReadStaged(relpath).substr(0, 3), "\xFF\xD8\xFF");
  EXPECT_EQ(LoadPicture(relpath).size(), QSize(kPageWidth, kPageHeight));
}

INSTANTIATE_TEST_SUITE_P(Midia, PagePicture,
                         testing::Values("midia/fundoa.jpg", "midia/fundob.jpg",
                                         "midia/certoA.jpg", "midia/fimsessao.jpg"),
                         ByFileName);

TEST(InstructionPicture, IsAJpegThatFitsThePage) {
  // It is drawn centred at its own size: a larger picture would lose its edges.
  EXPECT_EQ(ReadStaged("protocolos/instrucoes.jpg").substr(0, 3), "\xFF\xD8\xFF");
  const QImage image = LoadPicture("protocolos/instrucoes.jpg");
  EXPECT_GT(image.width(), 0);
  EXPECT_LE(image.width(), kPageWidth);
  EXPECT_LE(image.height(), kPageHeight);
}

TEST(AlternativePictures, AreClearlyDifferentOnTheChoicePage) {
  // As the choice page shows them: scaled into 173 × 141.
  const QImage a = LoadPicture("midia/fundoa.jpg").scaled(173, 141).convertToFormat(QImage::Format_RGB32);
  // Scaling without an aspect mode stretches to exactly this size, so both pictures share the
  // coordinates that the loops use.
  const QImage b = LoadPicture("midia/fundob.jpg").scaled(173, 141).convertToFormat(QImage::Format_RGB32);
  double distance = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      // The distance between two colours in RGB space, from 0 to about 441 for black against
      // white; the test asks for a mean above 40.
      distance += std::hypot(qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q));
    }
  }
  EXPECT_GT(distance / (a.width() * a.height()), 40.0);
}

class TaskBackground : public testing::TestWithParam<const char*> {};

TEST_P(TaskBackground, DarkNumbersStayReadableAlmostEverywhere) {
  const QImage background = LoadPicture(GetParam());
  // The ink of the 8 stands for that of the other numbers.
  const QRgb ink = Darkest(LoadPicture(NumberPath(8)));
  long readable = 0;
  for (int y = 0; y < background.height(); ++y) {
    for (int x = 0; x < background.width(); ++x) {
      // 4.5 is the WCAG AA minimum for normal text. Of the page's 784 * 561 = 439824 pixels, at
      // most 4398 may fall below it.
      if (Contrast(background.pixel(x, y), ink) >= 4.5) ++readable;
    }
  }
  EXPECT_GE(static_cast<double>(readable) / (background.width() * background.height()), 0.99);
}

TEST_P(TaskBackground, QuestionStripIsLightBehindBlackText) {
  // The question's box: (16, 32), 753 × 32.
  const QImage background = LoadPicture(GetParam());
  for (int y = 32; y < 64; ++y) {
    for (int x = 16; x < 16 + 753; ++x) {
      // 7 is the stricter AAA level; against black it needs a luminance of at least 0.30. No pixel
      // is excused here, and ASSERT stops at the first bad one instead of reporting up to 24096.
      ASSERT_GE(Contrast(background.pixel(x, y), qRgb(0, 0, 0)), 7.0) << x << ", " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Midia, TaskBackground,
                         testing::Values("midia/fundoa.jpg", "midia/fundob.jpg"), ByFileName);

}  // namespace
}  // namespace vantiro::media_tests
