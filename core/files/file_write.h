#pragma once
// Writing a whole file safely: the bytes go to a temporary file in the same folder, which takes
// the file's name only once every byte is written, so a full disk or a crash never leaves a file
// cut short under the name, and an existing file stays intact until it is replaced.
#include <string>
#include <string_view>

namespace vantiro {

// Creates path, or replaces an existing file of that name. Fails with "Cannot create file <path>"
// when the folder is missing or not writable, or the existing file is write-protected or not a
// regular file; fails with "Stream write error" when not every byte can be written. On failure
// the existing file is unchanged and no temporary file is left behind.
void WriteFileReplacing(const std::string& path, std::string_view bytes);

// Creates path only when no file of that name exists: returns false, writing nothing, when the
// name is taken (checked and claimed atomically). Fails like WriteFileReplacing.
bool WriteNewFile(const std::string& path, std::string_view bytes);

// The whole content of a file. Fails with "Cannot open file <path>".
std::string ReadWholeFile(const std::string& path);

}  // namespace vantiro
