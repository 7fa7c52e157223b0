/*
 * Encodes test pictures into byte strings without touching the disk: Qt's writer for ordinary
 * images, libjpeg directly for CMYK, and a splice of bytes into a finished JPEG for the EXIF
 * block.
 */
#include "picture_bytes.h"

#include <QBuffer>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace vantiro::testing {

std::string Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, format)) return {};
  return bytes.toStdString();
}

QImage Plain(int width, int height, QColor color) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

std::string AdobeCmykJpeg(int width, int height, int c, int m, int y, int k) {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 4;
  info.in_color_space = JCS_CMYK;
  // Needs in_color_space set beforehand, since the file's colour space is chosen from it; the
  // quality set next replaces the default.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  info.write_Adobe_marker = TRUE;
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row;
  for (int x = 0; x < width; ++x) {
    row.insert(row.end(), {static_cast<JSAMPLE>(c), static_cast<JSAMPLE>(m),
                           static_cast<JSAMPLE>(y), static_cast<JSAMPLE>(k)});
  }
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The buffer from jpeg_mem_dest belongs to the caller and outlives the compressor, so it is
  // copied and then freed here.
  std::string bytes(reinterpret_cast<const char*>(out), size);
  std::free(out);
  return bytes;
}

std::string WithExifQuarterTurn(const std::string& jpeg) {
  // APP1 "Exif": a little-endian TIFF header and one directory entry, Orientation (0x0112) = 6.
  const std::string exif(
      "\xFF\xE1\x00\x22"
      "Exif\x00\x00"
      "II\x2A\x00\x08\x00\x00\x00"
      "\x01\x00"
      "\x12\x01\x03\x00\x01\x00\x00\x00\x06\x00\x00\x00"
      "\x00\x00\x00\x00",
      36);
  // The block goes right after the two-byte start marker. Its length field, 0x22 or 34, counts
  // itself but not the block's two marker bytes, hence 36 in all.
  return jpeg.substr(0, 2) + exif + jpeg.substr(2);
}

}  // namespace vantiro::testing
