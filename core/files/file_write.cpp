// What the whole-file writes and reads are on every platform, made of each platform's own
// operations (file_write_<platform>.cpp).
#include "files/file_write.h"

namespace vantiro {

void WriteFileReplacing(const std::string& path, std::string_view bytes, LinkAtName link) {
  ReplacingFileWriter writer(path, link);
  writer.Write(bytes);
  writer.Commit();
}

std::string ReadWholeFile(const std::string& path, std::size_t spare) {
  return *ReadWholeFile(path, spare, StopFlag());
}

}  // namespace vantiro
