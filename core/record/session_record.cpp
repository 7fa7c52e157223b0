#include "record/session_record.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>

#include "failure.h"
#include "record/record_lines.h"
#include "text/cp1252.h"
#include "text/line_breaks.h"

namespace vantiro {
namespace {

// Numbers a record file's name can carry: 0 to 998.
constexpr std::int32_t kFileNumbers = 999;
constexpr std::string_view kRecordFolder = "registro/";
constexpr std::string_view kRecordExtension = ".txt";

// The longest file name, in bytes of its UTF-8 spelling.
constexpr std::size_t kNameMax = NAME_MAX;

bool FitsNoFileName(unsigned char byte) {
  static constexpr std::string_view kForbidden = "\\/:*?\"<>|";
  return byte < 0x20 || kForbidden.find(static_cast<char>(byte)) != std::string_view::npos;
}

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

}  // namespace

Tsessionrecord::Tsessionrecord() { AddLine(recordlines::kProduct); }

void Tsessionrecord::AddLine(std::string_view text) {
  bytes_.append(text).append(kLineBreak);
  ++lines_;
  if (listener_ != nullptr) listener_->LineAdded(text);
}

void Tsessionrecord::CompleteStep() {
  if (listener_ != nullptr) listener_->StepComplete();
}

std::int64_t Tsessionrecord::LineCount() const { return lines_; }

std::string Tsessionrecord::LineAt(std::int64_t i) const {
  if (i < 0 || i >= lines_) return {};
  // Lines hold no break, so line i begins after the i-th CR LF.
  std::size_t begin = 0;
  for (; i > 0; --i) begin = bytes_.find(kLineBreak, begin) + kLineBreak.size();
  return bytes_.substr(begin, bytes_.find(kLineBreak, begin) - begin);
}

std::optional<std::string> Tsessionrecord::SaveRecord(std::string_view name,
                                                      const std::string& basedir,
                                                      Trandom& random,
                                                      FileLayer& files,
                                                      const Ttiminglog* timing) const {
  // With an empty name only a record that holds nothing but the product line is let go; a
  // session's lines are saved under the number alone.
  if (name.empty() && lines_ <= 1) return std::nullopt;
  if (timing == nullptr) {
    return SaveRecordBytes(files, RecordFileStem(name), bytes_, basedir, random);
  }
  return SaveRecordBytes(files, RecordFileStem(name), bytes_, basedir, random, timing->Bytes());
}

std::string SaveRecordBytes(FileLayer& files, const std::string& stem, std::string_view bytes,
                            const std::string& basedir, Trandom& random,
                            std::optional<std::string_view> timing) {
  const std::string prefix = basedir + std::string(kRecordFolder) + stem;
  FileNumberDraw draw(random);
  std::string path;
  while (!draw.Exhausted()) {
    path = prefix + std::to_string(draw.Next()) + std::string(kRecordExtension);
    if (!files.WriteNewFile(path, bytes)) continue;
    if (!timing) return path;
    // The record is made as it always is; its timing file follows it under the same number, or
    // the record just made goes again: both are kept, or neither.
    const std::string timingPath = TimingPathOfRecord(path);
    bool kept = false;
    try {
      kept = files.WriteNewFile(timingPath, *timing);
    } catch (...) {
      files.Unlink(path);
      throw;
    }
    if (kept) return path;
    files.Unlink(path);
  }
  throw CannotCreateFile(path);
}

std::string SaveTimingAloneBytes(FileLayer& files, const std::string& stem, std::string_view timing,
                                 const std::string& basedir, Trandom& random) {
  const std::string prefix = basedir + std::string(kRecordFolder) + stem;
  FileNumberDraw draw(random);
  std::string path;
  while (!draw.Exhausted()) {
    const std::string recordPath =
        prefix + std::to_string(draw.Next()) + std::string(kRecordExtension);
    path = TimingPathOfRecord(recordPath);
    if (!files.WriteNewFile(path, timing)) continue;
    int fd = -1;
    if (files.OpenForReading(recordPath, &fd) == ENOENT) return path;
    if (fd >= 0) files.Close(fd);
    files.Unlink(path);
  }
  throw CannotCreateFile(path);
}

std::string RecordFileStem(std::string_view name, std::size_t room) {
  const std::size_t limit = room < kNameMax ? kNameMax - room : 0;
  std::string stem;
  for (const char c : name) {
    const char kept = FitsNoFileName(static_cast<unsigned char>(c)) ? '_' : c;
    const std::string spelled = Cp1252ToUtf8(std::string_view(&kept, 1));
    if (stem.size() + spelled.size() > limit) break;
    stem += spelled;
  }
  if (!stem.empty() && stem.find_first_not_of('.') == std::string::npos) {
    stem.assign(stem.size(), '_');
  }
  return stem;
}

}  // namespace vantiro
