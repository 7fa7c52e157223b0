/*
 * Sends a command's result to standard output, to nowhere or to a file through a single stream.
 * For a file, bytes go from the stream to a buffer, then to the writer, and the name is taken only
 * at the end. Completing must come before committing; an object destroyed without either drops
 * what its buffer still holds.
 */
#include "command_line/result_output.h"

#include <filesystem>
#include <streambuf>
#include <system_error>
#include <vector>

#include "files/system_path.h"

namespace vantiro::cli {

// Gathers the result in pieces of a mebibyte and hands each to the file.
class Tresultoutput::FileBuffer final : public std::streambuf {
 public:
  explicit FileBuffer(ReplacingFileWriter& file) : file_(file), piece_(kPiece) {
    setp(piece_.data(), piece_.data() + piece_.size());
  }

  void Drain() {
    file_.Write(std::string_view(pbase(), static_cast<std::size_t>(pptr() - pbase())));
    setp(piece_.data(), piece_.data() + piece_.size());
  }

 protected:
  // Draining empties the piece, so there is room for the byte that did not fit.
  int_type overflow(int_type c) override {
    Drain();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

  std::streamsize xsputn(const char* s, std::streamsize n) override {
    // A block as large as the piece skips the copy; what was gathered earlier goes first to keep
    // the bytes in order.
    if (n >= static_cast<std::streamsize>(piece_.size())) {
      Drain();
      file_.Write(std::string_view(s, static_cast<std::size_t>(n)));
      return n;
    }
    return std::streambuf::xsputn(s, n);
  }

  int sync() override {
    Drain();
    return 0;
  }

 private:
  static constexpr std::size_t kPiece = 1 << 20;
  ReplacingFileWriter& file_;
  std::vector<char> piece_;
};

// Takes every byte and keeps none, as the null device does.
class Tresultoutput::NullBuffer final : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

Tresultoutput::Tresultoutput(const std::optional<std::string>& path,
                             std::ostream& standardOutput)
    : standardOutput_(standardOutput) {
  if (!path || *path == kStandardOutputName) return;
  path_ = *path;
  std::error_code error;
  const std::filesystem::file_status atName =
      std::filesystem::symlink_status(SystemPath(path_), error);
  // The null device as named, not a link to it, which is replaced as any link is.
  if (!std::filesystem::is_symlink(atName) && IsNullDevice(path_)) {
    buffer_ = std::make_unique<NullBuffer>();
  } else {
    // The link itself is looked at, so a link leading nowhere still counts as a taken name.
    nameWasFree_ = !std::filesystem::exists(atName);
    file_ = std::make_unique<ReplacingFileWriter>(path_, LinkAtName::kReplaced);
    buffer_ = std::make_unique<FileBuffer>(*file_);
  }
  fileStream_ = std::make_unique<std::ostream>(buffer_.get());
  // A failed write reaches the command as the writer's own failure.
  fileStream_->exceptions(std::ios::badbit);
}

Tresultoutput::~Tresultoutput() = default;

std::ostream& Tresultoutput::Stream() { return fileStream_ ? *fileStream_ : standardOutput_; }

void Tresultoutput::Complete() {
  if (!file_) return;
  // The cast holds because file_ is set only together with a FileBuffer.
  static_cast<FileBuffer*>(buffer_.get())->Drain();
  file_->Complete();
}

void Tresultoutput::Commit() {
  if (!fileStream_) {
    standardOutput_.flush();
    return;
  }
  if (file_) file_->Commit();
}

void Tresultoutput::Withdraw() {
  // A name that held an earlier file is left alone, since that file has already been replaced and
  // removal would not bring it back.
  if (!file_ || !nameWasFree_) return;
  std::error_code error;
  std::filesystem::remove(SystemPath(path_), error);
}

void Tresultoutput::Finish() { FinishTogether({this}); }

void FinishTogether(const std::vector<Tresultoutput*>& outputs) {
  // Two passes: with outputs A and B, a failure completing B comes before A is named. If B fails
  // at its commit instead, only A is in named and is withdrawn.
  for (Tresultoutput* output : outputs) output->Complete();
  std::vector<Tresultoutput*> named;
  try {
    for (Tresultoutput* output : outputs) {
      output->Commit();
      named.push_back(output);
    }
  } catch (...) {
    for (Tresultoutput* output : named) output->Withdraw();
    throw;
  }
}

}  // namespace vantiro::cli
