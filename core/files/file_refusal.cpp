/*
 * Builds the failures that tell why a file was refused, worded by what stands at its name or by
 * its size. Only the folder case carries the path; the others leave Path() empty, so the caller
 * must say which file is meant.
 */
#include "files/file_refusal.h"

#include <string>

namespace vantiro {

Failure NotRegularFile(std::string_view path, NotRegular kind) {
  switch (kind) {
    case NotRegular::kFolder:
      return CannotOpenFile(path);
    case NotRegular::kPipe:
      return Failure("é um pipe (FIFO), não um arquivo comum: não foi lido");
    case NotRegular::kDevice:
      return Failure("é um dispositivo, não um arquivo comum: não foi lido");
    case NotRegular::kSocket:
      return Failure("é um socket, não um arquivo comum: não foi lido");
    case NotRegular::kOther:
      break;
  }
  return Failure("não é um arquivo comum: não foi lido");
}

Failure FileTooLarge(std::uint64_t size, std::uint64_t most) {
  constexpr std::uint64_t kMebibyte = 1024 * 1024;
  // A limit of 16777216 reads "16 MiB", one of 1000 reads "1000 bytes".
  const std::string limit = most % kMebibyte == 0 ? std::to_string(most / kMebibyte) + " MiB"
                                                  : std::to_string(most) + " bytes";
  return Failure("tem " + std::to_string(size) + " bytes, mais que o limite de " + limit +
                 ": não foi lido");
}

}  // namespace vantiro
