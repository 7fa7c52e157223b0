#include "command_line/result_output.h"

#include <streambuf>
#include <vector>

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
  int_type overflow(int_type c) override {
    Drain();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

  std::streamsize xsputn(const char* s, std::streamsize n) override {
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

Tresultoutput::Tresultoutput(const std::optional<std::string>& path,
                             std::ostream& standardOutput)
    : standardOutput_(standardOutput) {
  if (!path) return;
  file_ = std::make_unique<ReplacingFileWriter>(*path);
  buffer_ = std::make_unique<FileBuffer>(*file_);
  fileStream_ = std::make_unique<std::ostream>(buffer_.get());
  // A failed write reaches the command as the writer's own failure.
  fileStream_->exceptions(std::ios::badbit);
}

Tresultoutput::~Tresultoutput() = default;

std::ostream& Tresultoutput::Stream() { return fileStream_ ? *fileStream_ : standardOutput_; }

void Tresultoutput::Finish() {
  if (!file_) {
    standardOutput_.flush();
    return;
  }
  buffer_->Drain();
  file_->Commit();
}

}  // namespace vantiro::cli
