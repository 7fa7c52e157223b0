// Whole-file writes and reads on Windows: names in UTF-16, files in binary, the replacing
// rename through MoveFileExW.
#include "files/file_write.h"

#include <windows.h>

#include <algorithm>
#include <random>

#include "failure.h"
#include "files/path_parts.h"
#include "files/wide_names.h"

namespace vantiro {
namespace {

// Bytes of the target's name that a temporary name repeats.
constexpr std::size_t kNameKept = 200;
// Names tried for a temporary file before giving up.
constexpr int kTemporaryNameTries = 100;
// The most a file read asks for at once: between two pieces a read can be abandoned.
constexpr std::size_t kReadPiece = 4 * 1024 * 1024;
// Others may read, rename or remove a file while it is open here, as on a POSIX system.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Closes a handle when it goes.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { Close(); }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  bool Close() {
    if (!valid()) return true;
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return ::CloseHandle(handle) != FALSE;
  }

 private:
  HANDLE handle_;
};

// The file that the link at path names, or path itself when it is no link or cannot be
// followed.
std::wstring TargetOfLink(const std::wstring& path) {
  Handle file(::CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.valid()) return path;
  std::wstring target(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetFinalPathNameByHandleW(file.get(), target.data(),
                                                static_cast<DWORD>(target.size()), 0);
    if (n == 0) return path;
    if (n < target.size()) {
      target.resize(n);
      return target;
    }
    target.resize(n + 1);
  }
}

}  // namespace

// A file written under a temporary name beside its final one; removed unless it was given its
// final name.
struct ReplacingFileWriter::Temporary {
  // Fails with "Cannot create file <shownPath>" when the folder takes no new file.
  Temporary(const std::string& target, const std::string& shownPath) : shownPath_(shownPath) {
    std::random_device seed;
    std::mt19937_64 draw(seed());
    // The name is shortened so that a target name near the file system's limit still leaves
    // room for the dot and the random suffix.
    const std::string head = FolderOf(target) + "/." + CutAtCharacter(NameOf(target), kNameKept) + ".";
    for (int k = 0; k < kTemporaryNameTries; ++k) {
      std::wstring name = WideName(head + std::to_string(draw() % 1'000'000));
      if (name.empty()) break;
      const HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_WRITE, kShareAll, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle != INVALID_HANDLE_VALUE) {
        handle_ = handle;
        path_ = std::move(name);
        return;
      }
      if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS) {
        break;
      }
    }
    throw CannotCreateFile(shownPath);
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;
  ~Temporary() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    if (!path_.empty()) ::DeleteFileW(path_.c_str());
  }

  // Writes every byte; fails with "Stream write error <shownPath>".
  void Write(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const auto piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
      DWORD written = 0;
      if (!::WriteFile(handle_, bytes.data() + done, piece, &written, nullptr) || written == 0) {
        throw StreamWriteError(shownPath_);
      }
      done += written;
    }
  }

  // Makes the file durable and closes it; fails with "Stream write error <shownPath>".
  void Finish() {
    const bool flushed = ::FlushFileBuffers(handle_) != FALSE;
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (!::CloseHandle(handle) || !flushed) throw StreamWriteError(shownPath_);
  }

  HANDLE handle_ = INVALID_HANDLE_VALUE;
  std::wstring path_;
  std::string shownPath_;  // the file's name in failures
};

ReplacingFileWriter::ReplacingFileWriter(const std::string& path) : path_(path), target_(path) {
  const std::wstring name = WideName(path);
  if (name.empty()) throw CannotCreateFile(path);
  const DWORD attributes = ::GetFileAttributesW(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    // An existing file is replaced only where it could have been written in place.
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY |
                       FILE_ATTRIBUTE_DEVICE)) != 0) {
      throw CannotCreateFile(path);
    }
    // Writing through a link keeps the link and replaces the file it names.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      target_ = Utf8Name(TargetOfLink(name));
    }
  }
  temp_ = std::make_unique<Temporary>(target_, path);
}

ReplacingFileWriter::~ReplacingFileWriter() = default;

void ReplacingFileWriter::Write(std::string_view bytes) { temp_->Write(bytes); }

void ReplacingFileWriter::Commit() {
  temp_->Finish();
  if (!::MoveFileExW(temp_->path_.c_str(), WideName(target_).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    throw CannotCreateFile(path_);
  }
  temp_->path_.clear();
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t spare,
                                         std::stop_token stop) {
  const std::wstring name = WideName(path);
  if (name.empty()) throw CannotOpenFile(path);
  Handle file(::CreateFileW(name.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER length{};
  if (!file.valid() || !::GetFileSizeEx(file.get(), &length)) throw CannotOpenFile(path);
  // Read straight into the text, sized for the whole file and one byte more, so that the end is
  // seen without growing it; a file that grows meanwhile is read to its new end.
  const auto size0 = static_cast<std::size_t>(length.QuadPart > 0 ? length.QuadPart : 0);
  std::string bytes;
  bytes.reserve(size0 + 1 + spare);
  bytes.resize(size0 + 1);
  std::size_t size = 0;
  for (;;) {
    if (stop.stop_requested()) return std::nullopt;
    if (size == bytes.size()) bytes.resize(bytes.size() * 2);
    const auto piece = static_cast<DWORD>(std::min(bytes.size() - size, kReadPiece));
    DWORD n = 0;
    if (!::ReadFile(file.get(), bytes.data() + size, piece, &n, nullptr)) {
      if (::GetLastError() == ERROR_HANDLE_EOF) break;
      throw CannotOpenFile(path);
    }
    if (n == 0) break;
    size += n;
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace vantiro
