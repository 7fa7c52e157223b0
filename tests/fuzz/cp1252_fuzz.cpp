// The Windows-1252 edge between files and widgets, on any bytes: bytes become characters and go
// back to the very same bytes; any text of the widgets becomes bytes by the nearest rule, one
// byte a character, and what the code page holds comes back unchanged. The window edge and the
// core's own converter agree.
#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "gui/cp1252_qstring.h"
#include "support/fuzz_check.h"
#include "text/cp1252.h"

namespace vantiro {
namespace {

// Bytes to characters and back: lossless for every input.
void CheckBytes(std::string_view bytes) {
  const QString text = gui::QStringFromCp1252(bytes);
  FUZZ_REQUIRE(text.size() == static_cast<qsizetype>(bytes.size()));
  FUZZ_REQUIRE(gui::Cp1252FromQString(text) == bytes);
  FUZZ_REQUIRE(gui::Cp1252HoldsAll(text));
  FUZZ_REQUIRE(gui::Cp1252Holdable(text) == text);
  const QByteArray utf8 = text.toUtf8();
  FUZZ_REQUIRE(Cp1252ToUtf8(bytes) == std::string_view(utf8.constData(), utf8.size()));
  FUZZ_REQUIRE(Utf8ToCp1252(Cp1252ToUtf8(bytes)) == bytes);
}

// Any UTF-16 text, lone surrogates included, to bytes.
void CheckText(const QString& text) {
  const std::string bytes = gui::Cp1252FromQString(text);
  qsizetype characters = 0;
  bool held = true;
  for (qsizetype i = 0; i < text.size(); ++i, ++characters) {
    char32_t c = text.at(i).unicode();
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
      ++i;
    }
    if (static_cast<std::size_t>(characters) >= bytes.size()) break;
    const auto byte = static_cast<unsigned char>(bytes[static_cast<std::size_t>(characters)]);
    if (UnicodeToCp1252(c) >= 0) {
      FUZZ_REQUIRE(Cp1252ToUnicode(byte) == c);
    } else {
      held = false;
      FUZZ_REQUIRE(byte == UnicodeToCp1252Nearest(c));
    }
  }
  FUZZ_REQUIRE(bytes.size() == static_cast<std::size_t>(characters));
  FUZZ_REQUIRE(gui::Cp1252HoldsAll(text) == held);
  const QString holdable = gui::Cp1252Holdable(text);
  FUZZ_REQUIRE(holdable == gui::QStringFromCp1252(bytes));
  if (held) FUZZ_REQUIRE(holdable == text);
  FUZZ_REQUIRE(gui::Cp1252HoldsAll(holdable));
}

// The same text given as UTF-8: the core's converter and the edge agree on every valid input.
void CheckUtf8(std::string_view utf8) {
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom |
                                                     QStringConverter::Flag::Stateless);
  const QString text = decoder.decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
  if (decoder.hasError()) return;
  FUZZ_REQUIRE(Utf8ToCp1252(utf8) == gui::Cp1252FromQString(text));
}

}  // namespace
}  // namespace vantiro

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  vantiro::CheckBytes(bytes);
  QString text(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
  if (size >= 2) std::memcpy(text.data(), data, (size / 2) * 2);
  vantiro::CheckText(text);
  vantiro::CheckUtf8(bytes);
  return 0;
}
