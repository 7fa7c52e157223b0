#include "pictures/jpeg_decoder.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include <jerror.h>
#include <jpeglib.h>

#include <QImageReader>

#include "failure.h"

namespace vantiro {
namespace {

// The library reports a fatal error by calling error_exit, which must not return: it jumps back
// to the decoding function, which then frees everything through the library.
struct Terrorjump {
  jpeg_error_mgr manager;  // first, so that the library's pointer to it is one to this
  std::jmp_buf jump;
};

[[noreturn]] void JumpOut(j_common_ptr info) {
  std::longjmp(reinterpret_cast<Terrorjump*>(info->err)->jump, 1);
}

// Warnings (level -1) go on, except the one that the data ended before the picture did: the
// library would go on with grey.
void StopAtEarlyEnd(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) JumpOut(info);
}

// One row of CMYK, as Adobe's programs write it inverted or as others write it plain, into RGB.
void CmykRowToRgb(const JSAMPLE* cmyk, QRgb* rgb, JDIMENSION width, bool inverted) {
  for (JDIMENSION x = 0; x < width; ++x, cmyk += 4) {
    int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
    if (!inverted) {
      c = 255 - c;
      m = 255 - m;
      y = 255 - y;
      k = 255 - k;
    }
    rgb[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
  }
}

// Decodes into *picture; gives 0, or the library's message code of a fatal error. Between the
// setjmp and the end it holds no object that has a destructor, so the jump skips none; the
// picture lives in the caller.
int Decode(const JOCTET* data, unsigned long size, QImage* picture) {
  jpeg_decompress_struct info;
  std::memset(&info, 0, sizeof info);
  Terrorjump error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JumpOut;
  error.manager.emit_message = StopAtEarlyEnd;
  if (setjmp(error.jump) != 0) {
    jpeg_destroy_decompress(&info);
    return error.manager.msg_code;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, size);
  jpeg_read_header(&info, TRUE);
  // The picture is decoded whole: one whose pixels would take more memory than Qt's readers allow
  // for any picture fails before anything is allocated (a small damaged file can declare
  // 65500 x 65500 pixels).
  const std::uint64_t limit = static_cast<std::uint64_t>(QImageReader::allocationLimit()) << 20;
  if (limit > 0 && std::uint64_t{info.image_width} * info.image_height * 4 > limit) {
    ERREXIT(&info, JERR_OUT_OF_MEMORY);
  }

  QImage::Format format = QImage::Format_RGB32;
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  if (info.jpeg_color_space == JCS_GRAYSCALE) {
    info.out_color_space = JCS_GRAYSCALE;
    format = QImage::Format_Grayscale8;
  } else if (cmyk) {
    info.out_color_space = JCS_CMYK;
  } else {
    // The byte order of Format_RGB32 in memory.
    info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
  }
  jpeg_start_decompress(&info);

  *picture = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                    format);
  if (picture->isNull()) ERREXIT(&info, JERR_OUT_OF_MEMORY);
  JSAMPARRAY cmykRow =
      cmyk ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                       info.output_width * 4, 1)
           : nullptr;
  while (info.output_scanline < info.output_height) {
    const int y = static_cast<int>(info.output_scanline);
    JSAMPROW row = cmyk ? cmykRow[0] : reinterpret_cast<JSAMPROW>(picture->scanLine(y));
    jpeg_read_scanlines(&info, &row, 1);
    if (cmyk) {
      CmykRowToRgb(row, reinterpret_cast<QRgb*>(picture->scanLine(y)), info.output_width,
                   info.saw_Adobe_marker);
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return 0;
}

}  // namespace

QImage DecodeJpeg(std::string_view bytes, std::string_view path) {
  QImage picture;
  const int code = Decode(reinterpret_cast<const JOCTET*>(bytes.data()),
                          static_cast<unsigned long>(bytes.size()), &picture);
  if (code != 0) throw Failure("JPEG error #" + std::to_string(code) + " " + std::string(path), std::string(path));
  return picture;
}

}  // namespace vantiro
