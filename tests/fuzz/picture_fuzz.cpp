// Picture files of any bytes, loaded as the experiment screen loads them, under a name with the
// extension this target was built for (PICTURE_EXTENSION: "bmp", "ico" or "jpg"). The load gives
// a whole picture or fails with that format's own text, and a bitmap goes on through the
// transparent corner that the moving numbers are drawn with.
#include <QImage>

#include <cstdint>
#include <string>
#include <string_view>

#include "failure.h"
#include "pictures/picture_file.h"
#include "pictures/transparent_corner.h"
#include "support/fuzz_check.h"
#include "support/scratch_file.h"

namespace vantiro {
namespace {

constexpr std::string_view kExtension = PICTURE_EXTENSION;

// The failure texts a file's content can bring for this extension, naming the file at path.
bool ExpectedFailure(const std::string& text, const std::string& path) {
  const std::string named = " " + path;
  if (!text.ends_with(named)) return false;
  const std::string_view cause = std::string_view(text).substr(0, text.size() - named.size());
  if (kExtension == "bmp") return cause == "Bitmap image is not valid";
  if (kExtension == "ico") return cause == "Icon image is not valid";
  const std::string_view prefix = "JPEG error #";
  if (!cause.starts_with(prefix) || cause.size() == prefix.size()) return false;
  return cause.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

}  // namespace
}  // namespace vantiro

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantiro;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string path =
      fuzz::WriteScratchFile("figura." + std::string(kExtension), bytes);
  QImage picture;
  try {
    picture = LoadPictureFile(path);
  } catch (const Failure& failure) {
    if (!ExpectedFailure(failure.Message(), path)) fuzz::Unexpected("failure", failure.Message());
    return 0;
  }
  FUZZ_REQUIRE(!picture.isNull() && picture.width() > 0 && picture.height() > 0);
  if (kExtension == "bmp") {
    const QImage drawn = WithTransparentCorner(picture);
    FUZZ_REQUIRE(drawn.size() == picture.size());
    FUZZ_REQUIRE(qAlpha(drawn.pixel(0, drawn.height() - 1)) == 0 || picture.depth() == 1);
  }
  return 0;
}
