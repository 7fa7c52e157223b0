#pragma once
// JPEG pictures, decoded whole by the JPEG library. Its fatal errors fail the decoding with the
// library's message code; its warnings (damaged data after a good header, a file cut short) are
// passed over and give the picture as far as it could be read, grey beyond. The orientation
// that a camera notes in the file is not applied.
#include <QImage>
#include <string_view>

namespace vantiro {

// The picture of a JPEG file's bytes. Fails with "JPEG error #%d", %d the library's message code.
QImage DecodeJpeg(std::string_view bytes);

}  // namespace vantiro
