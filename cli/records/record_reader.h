#pragma once
// Reads a session record file's bytes back into its sessions and trials.
#include <string_view>

#include "records/record_file.h"

namespace vantiro::cli {

// Fails (vantiro::Failure, Portuguese text) when the bytes are not a session record: empty, or
// not starting with the product line. Anything else in a record gives warnings, never a failure.
Trecordfile ReadRecordFile(std::string_view bytes);

}  // namespace vantiro::cli
