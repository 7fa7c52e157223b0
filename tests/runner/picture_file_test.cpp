// Loading picture files: the decoder chosen by the name's extension alone, and the failure texts.
#include "pictures/picture_file.h"

#include <gtest/gtest.h>

#include <QImageReader>

#include <filesystem>
#include <string>

#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>

#include "failure.h"
#include "picture_bytes.h"
#include "temp_folder.h"

namespace vantiro {
namespace {

using testing::Encoded;
using testing::Plain;

std::string LoadFailure(const std::string& path) {
  try {
    LoadPictureFile(path);
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "(loaded)";
}

std::string JpegError(int code) { return "JPEG error #" + std::to_string(code) + " %s"; }

// The text with its "%s" standing for path.
std::string Named(std::string text, const std::string& path) {
  const std::size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, path);
  return text;
}

// Channels within a lossy encoder's reach of the colour written.
void ExpectNear(QRgb pixel, QColor color) {
  EXPECT_NEAR(qRed(pixel), color.red(), 8);
  EXPECT_NEAR(qGreen(pixel), color.green(), 8);
  EXPECT_NEAR(qBlue(pixel), color.blue(), 8);
}

class PictureFileTest : public ::testing::Test {
 protected:
  testing::TempFolder folder_;
  const QColor orange_{230, 120, 30};
  const std::string jpeg_ = Encoded(Plain(40, 20, orange_), "JPG");
  const std::string bmp_ = Encoded(Plain(30, 10, orange_), "BMP");
  const std::string ico_ = Encoded(Plain(16, 16, orange_), "ICO");
  const std::string png_ = Encoded(Plain(8, 8, orange_), "PNG");
};

TEST_F(PictureFileTest, TheExtensionInAnyLetterCaseChoosesTheDecoder) {
  const struct {
    const char* name;
    const std::string& bytes;
    QSize size;
  } cases[] = {
      {"fundoa.jpg", jpeg_, {40, 20}},   {"FUNDOA.JPG", jpeg_, {40, 20}},
      {"fundoa.jpeg", jpeg_, {40, 20}},  {"fundoa.JpEg", jpeg_, {40, 20}},
      {"7.bmp", bmp_, {30, 10}},         {"7.BMP", bmp_, {30, 10}},
      {"icone.ico", ico_, {16, 16}},     {"icone.ICO", ico_, {16, 16}},
      {"dois.pontos.jpg", jpeg_, {40, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage picture = LoadPictureFile(folder_.Write(c.name, c.bytes));
    EXPECT_EQ(picture.size(), c.size);
    ExpectNear(picture.pixel(c.size.width() / 2, c.size.height() / 2), orange_);
  }
}

TEST_F(PictureFileTest, FailuresNameTheirCause) {
  std::filesystem::create_directories(folder_.Path("pasta.jpg"));
  std::filesystem::create_directories(folder_.Path("versao.2"));
  const struct {
    std::string path;
    std::string text;
  } cases[] = {
      // The extension is judged before the file is opened.
      {folder_.Write("foto.png", png_), "Unknown picture file extension (.png)"},
      {folder_.Path("falta.png"), "Unknown picture file extension (.png)"},
      {folder_.Write("foto.Gif", png_), "Unknown picture file extension (.Gif)"},
      {folder_.Write("semextensao", jpeg_), "Unknown picture file extension (.)"},
      {folder_.Write("versao.2/semextensao", jpeg_), "Unknown picture file extension (.)"},
      {folder_.Write("foto.jpg.txt", jpeg_), "Unknown picture file extension (.txt)"},
      {folder_.Path("falta.jpg"), "Cannot open file %s"},
      {folder_.Path("pasta.jpg"), "Cannot open file %s"},
      {folder_.Path("falta.emf"), "Cannot open file %s"},
      // The content must be what the extension says.
      {folder_.Write("jpeg.bmp", jpeg_), "Bitmap image is not valid %s"},
      {folder_.Write("vazio.bmp", ""), "Bitmap image is not valid %s"},
      {folder_.Write("bitmap.jpg", bmp_), JpegError(JERR_NO_SOI)},
      {folder_.Write("vazio.jpeg", ""), JpegError(JERR_INPUT_EMPTY)},
      {folder_.Write("png.ico", png_), "Icon image is not valid %s"},
      // Metafiles have no decoder here.
      {folder_.Write("desenho.emf", "qualquer"), "Metafile pictures are not supported (.emf)"},
      {folder_.Write("desenho.WMF", "qualquer"), "Metafile pictures are not supported (.WMF)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(LoadFailure(c.path), Named(c.text, c.path));
  }
}

// A file cut short anywhere, in its headers or in its picture data, fails at load instead of
// giving a picture drawn partly grey.
TEST_F(PictureFileTest, APictureCutShortFailsAtLoad) {
  // Orange at the top, then noise, so that most of each file is picture data.
  QImage image = Plain(64, 48, orange_);
  for (int y = 16; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, x * y % 256));
  }
  const struct {
    const char* name;
    std::string whole;
    std::string text;
  } files[] = {
      {"foto.jpg", Encoded(image, "JPG"), JpegError(JWRN_JPEG_EOF)},
      {"numero.bmp", Encoded(image, "BMP"), "Bitmap image is not valid %s"},
      {"velho.bmp", Encoded(image.convertToFormat(QImage::Format_Indexed8), "BMP"),
       "Bitmap image is not valid %s"},
      {"icone.ico", Encoded(image.scaled(32, 32), "ICO"), "Icon image is not valid %s"},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    const std::string path = folder_.Write(file.name, file.whole);
    EXPECT_EQ(LoadPictureFile(path).size(), file.name == std::string("icone.ico")
                                               ? QSize(32, 32) : QSize(64, 48));
    const std::size_t size = file.whole.size();
    for (const std::size_t length : {std::size_t{1}, std::size_t{2}, std::size_t{5},
                                     std::size_t{20}, std::size_t{60}, size / 3, size / 2,
                                     size - 100, size - 2, size - 1}) {
      SCOPED_TRACE(length);
      const std::string cut = folder_.Write(file.name, file.whole.substr(0, length));
      EXPECT_EQ(LoadFailure(cut), Named(file.text, cut));
    }
  }
}

TEST_F(PictureFileTest, AGreyJpegLoadsGrey) {
  QImage grey(20, 10, QImage::Format_Grayscale8);
  grey.fill(QColor(90, 90, 90));
  const QImage picture = LoadPictureFile(folder_.Write("cinza.jpg", Encoded(grey, "JPG")));
  EXPECT_EQ(picture.size(), QSize(20, 10));
  ExpectNear(picture.pixel(10, 5), QColor(90, 90, 90));
}

TEST_F(PictureFileTest, AnAdobeCmykJpegLoadsInItsColours) {
  // Red is magenta and yellow ink, no cyan and no black; Adobe stores the inks inverted.
  const std::string red = testing::AdobeCmykJpeg(16, 8, 255, 0, 0, 255);
  const QImage picture = LoadPictureFile(folder_.Write("cmyk.jpg", red));
  EXPECT_EQ(picture.size(), QSize(16, 8));
  ExpectNear(picture.pixel(8, 4), QColor(255, 0, 0));
}

TEST_F(PictureFileTest, TheOrientationNotedByACameraIsNotApplied) {
  const std::string turned = testing::WithExifQuarterTurn(jpeg_);
  EXPECT_EQ(LoadPictureFile(folder_.Write("camera.jpg", turned)).size(), QSize(40, 20));
}

TEST_F(PictureFileTest, APictureBeyondTheReadingLimitFailsBeforeItIsDecoded) {
  // Qt's readers refuse a bitmap or an icon whose pixels would take more than the limit; a JPEG
  // obeys the same limit, so that a small damaged file declaring a huge picture never makes the
  // runner take that much memory.
  const int limit = QImageReader::allocationLimit();
  QImageReader::setAllocationLimit(1);  // 1 MB: 262144 pixels
  const struct {
    std::string name;
    QSize size;
    std::string text;  // empty: loads
  } cases[] = {
      {"grande.jpg", {600, 500}, JpegError(JERR_OUT_OF_MEMORY)},
      {"grande.bmp", {600, 500}, "Bitmap image is not valid %s"},
      {"medio.jpg", {500, 500}, ""},
      {"medio.bmp", {500, 500}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string format = c.name.ends_with(".jpg") ? "JPG" : "BMP";
    const std::string path =
        folder_.Write(c.name, Encoded(Plain(c.size.width(), c.size.height(), orange_), format.c_str()));
    if (c.text.empty()) {
      EXPECT_EQ(LoadPictureFile(path).size(), c.size);
    } else {
      EXPECT_EQ(LoadFailure(path), Named(c.text, path));
    }
  }
  QImageReader::setAllocationLimit(limit);
}

}  // namespace
}  // namespace vantiro
