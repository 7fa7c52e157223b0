#pragma once
// Why a file was not read: it is no regular file, or larger than a reader takes. The texts are
// the same on every platform.
#include <cstdint>
#include <string_view>

#include "failure.h"

namespace vantiro {

// What stands at a name instead of a regular file.
enum class NotRegular { kFolder, kPipe, kDevice, kSocket, kOther };

// "é um pipe (FIFO), não um arquivo comum: não foi lido", "é um dispositivo, ...", "é um socket,
// ...", "não é um arquivo comum: não foi lido"; a folder at path is told as a file that cannot be
// opened, "Cannot open file <path>".
Failure NotRegularFile(std::string_view path, NotRegular kind);
// "tem N bytes, mais que o limite de M MiB: não foi lido" (the limit in bytes when it is no whole
// number of MiB).
Failure FileTooLarge(std::uint64_t size, std::uint64_t most);

}  // namespace vantiro
