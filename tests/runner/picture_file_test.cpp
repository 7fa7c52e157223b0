// Loading picture files: the decoder chosen by the name's extension alone, and the failure texts.
#include "pictures/picture_file.h"

#include <gtest/gtest.h>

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

std::string JpegError(int code) { return "JPEG error #" + std::to_string(code); }

// Channels within a lossy encoder's reach of the colour written.
void ExpectNear(QRgb pixel, QColor color) {
  EXPECT_NEAR(qRed(pixel), color.red(), 8);
  EXPECT_NEAR(qGreen(pixel), color.green(), 8);
  EXPECT_NEAR(qBlue(pixel), color.blue(), 8);
}

class PictureFileTest : public ::testing::Test {
 protected:
  testing::Ttempfolder folder_;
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
      {folder_.Path("falta.jpg"), "Cannot open file " + folder_.Path("falta.jpg")},
      {folder_.Path("pasta.jpg"), "Cannot open file " + folder_.Path("pasta.jpg")},
      {folder_.Path("falta.emf"), "Cannot open file " + folder_.Path("falta.emf")},
      // The content must be what the extension says.
      {folder_.Write("jpeg.bmp", jpeg_), "Bitmap image is not valid"},
      {folder_.Write("estragado.bmp", bmp_.substr(0, 20)), "Bitmap image is not valid"},
      {folder_.Write("vazio.bmp", ""), "Bitmap image is not valid"},
      {folder_.Write("bitmap.jpg", bmp_), JpegError(JERR_NO_SOI)},
      {folder_.Write("vazio.jpeg", ""), JpegError(JERR_INPUT_EMPTY)},
      {folder_.Write("so_inicio.jpg", jpeg_.substr(0, 2)), JpegError(JERR_NO_IMAGE)},
      {folder_.Write("png.ico", png_), "Icon image is not valid"},
      // Metafiles have no decoder here.
      {folder_.Write("desenho.emf", "qualquer"), "Metafile pictures are not supported (.emf)"},
      {folder_.Write("desenho.WMF", "qualquer"), "Metafile pictures are not supported (.WMF)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(LoadFailure(c.path), c.text);
  }
}

TEST_F(PictureFileTest, AJpegCutShortAfterItsHeaderLoadsWhole) {
  // Orange at the top, then noise, so that most of the file is picture data.
  QImage image = Plain(200, 150, orange_);
  for (int y = 40; y < 150; ++y) {
    for (int x = 0; x < 200; ++x) image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, x * y % 256));
  }
  const std::string whole = Encoded(image, "JPG");
  const QImage picture =
      LoadPictureFile(folder_.Write("cortado.jpg", whole.substr(0, whole.size() / 2)));
  EXPECT_EQ(picture.size(), QSize(200, 150));
  ExpectNear(picture.pixel(100, 5), orange_);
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

}  // namespace
}  // namespace vantiro
