#include "failure.h"

#include "text/cp1252.h"

namespace vantiro {

Failure::Failure(std::string message) : Failure(std::move(message), std::string()) {}

Failure::Failure(std::string message, std::string path)
    : std::runtime_error(message),
      message_(std::make_shared<const std::string>(std::move(message))),
      path_(std::make_shared<const std::string>(std::move(path))) {}

Failure NotValidInteger(std::string_view text) {
  std::string message = "'";
  message += Cp1252ToUtf8(text);
  message += "' is not a valid integer value";
  return Failure(std::move(message));
}

Failure CannotOpenFile(std::string_view path) {
  return Failure("Cannot open file " + std::string(path), std::string(path));
}

Failure CannotCreateFile(std::string_view path) {
  return Failure("Cannot create file " + std::string(path), std::string(path));
}

Failure StreamWriteError(std::string_view path) {
  return Failure("Stream write error " + std::string(path), std::string(path));
}

std::string ErrorBoxText(std::string_view utf8Message) {
  std::string text(utf8Message);
  if (text.empty()) return text;
  // The last character's code: a UTF-8 sequence's lead or continuation bytes are all above "."
  // and so is the character they spell; a plain ASCII byte is compared as it is.
  const auto last = static_cast<unsigned char>(text.back());
  if (last > static_cast<unsigned char>('.')) text += '.';
  return text;
}

}  // namespace vantiro
