#pragma once
// JPEG pictures, decoded whole by the JPEG library. Its fatal errors fail the decoding with the
// library's message code, and so does its warning that the data ended early (a file cut short);
// its other warnings (damaged data it can pass over) are passed over. The orientation that a
// camera notes in the file is not applied.
#include <QImage>
#include <string_view>

namespace vantiro {

// The picture of a JPEG file's bytes. Fails with "JPEG error #%d %s", %d the library's message
// code, %s the file's path.
QImage DecodeJpeg(std::string_view bytes, std::string_view path);

}  // namespace vantiro
