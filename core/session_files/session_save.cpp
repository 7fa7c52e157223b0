#include "session_files/session_save.h"

#include <array>
#include <cerrno>

#include "failure.h"
#include "session_files/session_names.h"

namespace vantiro {
namespace {

// Numbers a record file's name can carry: 0 to 998.
constexpr std::int32_t kFileNumbers = 999;
constexpr std::string_view kAllNumbersTaken =
    ": todos os n\xC3\xBAmeros de 0 a 998 j\xC3\xA1 est\xC3\xA3o em uso para este nome nesta "
    "pasta";

// Draws the numbers of a save: the first uniform over all 999, each further one uniform over
// those not yet tried, so that every name is tried at most once and the search ends.
class FileNumberDraw {
 public:
  explicit FileNumberDraw(Trandom& random) : random_(random) {}

  bool Exhausted() const { return left_ == 0; }

  std::int32_t Next() {
    std::int32_t k = random_.Below(left_);
    for (std::int32_t number = 0; number < kFileNumbers; ++number) {
      if (tried_[static_cast<std::size_t>(number)]) continue;
      if (k-- == 0) {
        tried_[static_cast<std::size_t>(number)] = true;
        --left_;
        return number;
      }
    }
    return kFileNumbers - 1;  // not reached: k < left_
  }

 private:
  Trandom& random_;
  std::array<bool, kFileNumbers> tried_{};
  std::int32_t left_ = kFileNumbers;
};

std::string NumberedPath(const std::string& basedir, const std::string& stem,
                         std::int32_t number) {
  return RecordFolder(basedir) + "/" + stem + std::to_string(number) +
         std::string(kRecordExtension);
}

Failure AllNumbersTaken(const std::string& path) {
  return Failure(CannotCreateFile(path).Message() + std::string(kAllNumbersTaken), path);
}

}  // namespace

bool WriteNewFile(FileLayer& files, const std::string& path, std::string_view bytes,
                  std::uint32_t access) {
  bool writing = false;
  const int error = files.WriteNewFile(path, bytes, &writing, access);
  if (error == EEXIST) return false;
  if (error != 0) throw writing ? StreamWriteError(path) : CannotCreateFile(path);
  return true;
}

std::optional<std::string> SaveRecord(const Tsessionrecord& record, std::string_view name,
                                      const std::string& basedir, Trandom& random,
                                      FileLayer& files, const Ttiminglog* timing) {
  // With an empty name only a record that holds nothing but the product line is let go; a
  // session's lines are saved under the number alone.
  if (name.empty() && record.LineCount() <= 1) return std::nullopt;
  if (timing == nullptr) {
    return SaveRecordBytes(files, RecordFileStem(name), record.Bytes(), basedir, random);
  }
  return SaveRecordBytes(files, RecordFileStem(name), record.Bytes(), basedir, random,
                         timing->Bytes());
}

std::string SaveRecordBytes(FileLayer& files, const std::string& stem, std::string_view bytes,
                            const std::string& basedir, Trandom& random,
                            std::optional<std::string_view> timing, std::uint32_t access,
                            std::uint32_t timingAccess) {
  FileNumberDraw draw(random);
  std::string path;
  while (!draw.Exhausted()) {
    const std::int32_t number = draw.Next();
    if (NamesDevice(stem, number)) continue;
    path = NumberedPath(basedir, stem, number);
    if (!WriteNewFile(files, path, bytes, access)) continue;
    if (!timing) return path;
    // The record is made as it always is; its timing file follows it under the same number, or
    // the record just made goes again: both are kept, or neither.
    const std::string timingPath = TimingPathOfRecord(path);
    bool kept = false;
    try {
      kept = WriteNewFile(files, timingPath, *timing, timingAccess);
    } catch (...) {
      files.Unlink(path);
      throw;
    }
    if (kept) return path;
    files.Unlink(path);
    // The number is taken by the timing file's name: that is the file that could not be made.
    path = timingPath;
  }
  throw AllNumbersTaken(path);
}

std::string SaveTimingAloneBytes(FileLayer& files, const std::string& stem,
                                 std::string_view timing, const std::string& basedir,
                                 Trandom& random, std::uint32_t access) {
  FileNumberDraw draw(random);
  std::string path;
  while (!draw.Exhausted()) {
    const std::int32_t number = draw.Next();
    if (NamesDevice(stem, number)) continue;
    const std::string recordPath = NumberedPath(basedir, stem, number);
    path = TimingPathOfRecord(recordPath);
    if (!WriteNewFile(files, path, timing, access)) continue;
    int fd = -1;
    if (files.OpenForReading(recordPath, &fd) == ENOENT) return path;
    if (fd >= 0) files.Close(fd);
    files.Unlink(path);
    // The number is taken by the record's name, which is what stands there.
    path = recordPath;
  }
  throw AllNumbersTaken(path);
}

}  // namespace vantiro
