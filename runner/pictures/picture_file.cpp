#include "pictures/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <cctype>

#include "failure.h"
#include "files/file_write.h"
#include "files/path_parts.h"
#include "pictures/bitmap_length.h"
#include "pictures/jpeg_decoder.h"

namespace vantiro {
namespace {

enum class Tdecoder { jpeg, bitmap, icon, metafile, none };

Tdecoder DecoderFor(std::string extension) {
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == "jpg" || extension == "jpeg") return Tdecoder::jpeg;
  if (extension == "bmp") return Tdecoder::bitmap;
  if (extension == "ico") return Tdecoder::icon;
  if (extension == "emf" || extension == "wmf") return Tdecoder::metafile;
  return Tdecoder::none;
}

// Decodes with Qt's reader for exactly this format: no guessing from the content, no turning by
// the orientation noted in the file. A file cut short fails like any other that is not valid.
QImage DecodeAs(const std::string& bytes, const char* format, bool cutShort,
                const std::string& invalidText, const std::string& path) {
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  reader.setAutoDetectImageFormat(false);
  reader.setAutoTransform(false);
  QImage picture = reader.read();
  if (picture.isNull() || cutShort) throw Failure(invalidText, path);
  return picture;
}

// The extension of the file name in path as written: the text after the last dot of the name,
// empty when the name has no dot.
std::string PictureExtension(const std::string& path) {
  const std::size_t slash = LastSeparator(path);
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || dot < nameStart) return {};
  return path.substr(dot + 1);
}

}  // namespace

QImage LoadPictureFile(const std::string& path) {
  const std::string extension = PictureExtension(path);
  const Tdecoder decoder = DecoderFor(extension);
  if (decoder == Tdecoder::none) {
    throw Failure("Unknown picture file extension (." + extension + ")");
  }
  const std::string bytes = ReadWholeFile(path);
  switch (decoder) {
    case Tdecoder::jpeg:
      return DecodeJpeg(bytes, path);
    case Tdecoder::bitmap:
      return DecodeAs(bytes, "bmp", BitmapCutShort(bytes), "Bitmap image is not valid " + path,
                      path);
    case Tdecoder::icon:
      return DecodeAs(bytes, "ico", false, "Icon image is not valid " + path, path);
    case Tdecoder::metafile:
    case Tdecoder::none:
      break;
  }
  throw Failure("Metafile pictures are not supported (." + extension + ")");
}

}  // namespace vantiro
