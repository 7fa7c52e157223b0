#pragma once
// Reads a session record file's bytes back into its sessions and trials.
#include <string>
#include <string_view>

#include "records/record_file.h"

namespace vantiro::cli {

// Fails (vantiro::Failure, Portuguese text) when the bytes are not a session record: empty, or
// not starting with the product line. Anything else in a record gives warnings, never a failure.
Trecordfile ReadRecordFile(std::string_view bytes);

// Reads the bytes of the file at path as ReadRecordFile does. A session's journal (a name ending
// in ".parcial", left by a session that did not end normally) reads as a record cut short: a
// line cut by the crash is left out, and the first warning says that the file is a journal.
Trecordfile ReadRecordOrJournal(std::string_view path, std::string_view bytes);

}  // namespace vantiro::cli
