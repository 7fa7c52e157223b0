#pragma once
// Failures of the core's operations. Each carries the exact text the user sees in the error box,
// in UTF-8: a message may name a file path (as the file system spells it) and quote protocol
// bytes (decoded from Windows-1252), so it is kept in Unicode.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vantiro {

class Failure : public std::runtime_error {
 public:
  explicit Failure(std::string message);
  // A failure whose message names the file at path (as the caller passed it): the windows show
  // that path with the system's own separators.
  Failure(std::string message, std::string path);

  // The whole text. A quoted protocol line may hold NUL bytes, at which what() stops; the error
  // box shows this.
  const std::string& Message() const noexcept { return *message_; }
  // The path the message names; empty when it names none.
  const std::string& Path() const noexcept { return *path_; }

 private:
  // Shared: copying a failure never throws.
  std::shared_ptr<const std::string> message_;
  std::shared_ptr<const std::string> path_;
};

// "'%s' is not a valid integer value"; text is the offending line as Windows-1252 bytes.
Failure NotValidInteger(std::string_view text);
// "Cannot open file %s"; path as the caller passed it.
Failure CannotOpenFile(std::string_view path);
// "Cannot create file %s"; path as the caller passed it.
Failure CannotCreateFile(std::string_view path);
// "Stream write error %s": not every byte could be written to the file; path as the caller passed
// it.
Failure StreamWriteError(std::string_view path);

// The text an error box shows for a message: the message followed by a full stop when the code
// of its last character is above that of ".".
std::string ErrorBoxText(std::string_view utf8Message);

}  // namespace vantiro
