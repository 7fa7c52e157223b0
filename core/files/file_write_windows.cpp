// Whole-file writes and reads on Windows: names in UTF-16, files in binary, the replacing
// rename through MoveFileExW.
#include "files/file_write.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <optional>
#include <random>

#include "failure.h"
#include "files/file_refusal.h"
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
  // Gives the handle up without closing it.
  void Release() { handle_ = INVALID_HANDLE_VALUE; }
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

ReplacingFileWriter::ReplacingFileWriter(const std::string& path, LinkAtName link)
    : path_(path), target_(path) {
  const std::wstring name = WideName(path);
  if (name.empty()) throw CannotCreateFile(path);
  // The attributes of the name itself: of a link, not of what it names.
  const DWORD attributes = ::GetFileAttributesW(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    const bool isLink = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    // An existing file is replaced only where it could have been written in place; a link to a
    // file that is replaced as it stands needs no more than its name.
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0 ||
        ((attributes & FILE_ATTRIBUTE_READONLY) != 0 && !(isLink && link == LinkAtName::kReplaced))) {
      throw CannotCreateFile(path);
    }
    // Writing through a link keeps the link and replaces the file it names.
    if (isLink && link == LinkAtName::kFollowed) target_ = Utf8Name(TargetOfLink(name));
  }
  temp_ = std::make_unique<Temporary>(target_, path);
}

ReplacingFileWriter::~ReplacingFileWriter() = default;

void ReplacingFileWriter::Write(std::string_view bytes) { temp_->Write(bytes); }

void ReplacingFileWriter::Complete() {
  if (complete_) return;
  complete_ = true;
  temp_->Finish();
}

void ReplacingFileWriter::Commit() {
  Complete();
  // A link at the name is replaced as it stands: the rename moves names, never through a link.
  if (!::MoveFileExW(temp_->path_.c_str(), WideName(target_).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    throw CannotCreateFile(path_);
  }
  temp_->path_.clear();
}

namespace {

// What the name is when it is no regular file on a disk, from its attributes; nothing for a file.
std::optional<NotRegular> KindAtName(const std::wstring& name) {
  const DWORD attributes = ::GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return NotRegular::kFolder;
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return NotRegular::kDevice;
  return std::nullopt;
}

// What an open handle is when it is no file on a disk; nothing for a file.
std::optional<NotRegular> KindOfHandle(HANDLE handle) {
  switch (::GetFileType(handle)) {
    case FILE_TYPE_DISK: {
      BY_HANDLE_FILE_INFORMATION info{};
      if (::GetFileInformationByHandle(handle, &info) &&
          (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return NotRegular::kFolder;
      }
      return std::nullopt;
    }
    case FILE_TYPE_PIPE:
      return NotRegular::kPipe;
    case FILE_TYPE_CHAR:
      return NotRegular::kDevice;
    default:
      return NotRegular::kOther;
  }
}

// Opens path for reading as a file on a disk only: what is none fails as NotRegularFile tells,
// and a folder or a device seen beforehand is never opened. Opening a pipe does not wait on it.
// *size is the file's size.
HANDLE OpenRegular(const std::string& path, std::uint64_t* size) {
  const std::wstring name = WideName(path);
  if (name.empty()) throw CannotOpenFile(path);
  if (const auto kind = KindAtName(name)) throw NotRegularFile(path, *kind);
  Handle file(::CreateFileW(name.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) throw CannotOpenFile(path);
  if (const auto kind = KindOfHandle(file.get())) throw NotRegularFile(path, *kind);
  LARGE_INTEGER length{};
  if (!::GetFileSizeEx(file.get(), &length)) throw CannotOpenFile(path);
  *size = static_cast<std::uint64_t>(length.QuadPart > 0 ? length.QuadPart : 0);
  const HANDLE handle = file.get();
  // The handle is the caller's now.
  file.Release();
  return handle;
}

// Reads the open file to its end, or until more than most bytes were read (then *over); sized
// first for size bytes and one more, so that the end is seen without growing the text. A file
// that grows meanwhile is read to its new end. Gives nothing when stop is requested between two
// pieces.
std::optional<std::string> ReadOpenFile(HANDLE file, const std::string& path, std::uint64_t size,
                                        std::size_t spare, std::uint64_t most,
                                        const StopFlag& stop, bool* over) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(size) + 1 + spare);
  bytes.resize(static_cast<std::size_t>(size) + 1);
  // One byte beyond the bound tells that the file is larger.
  const std::uint64_t allowed = most == UINT64_MAX ? most : most + 1;
  std::size_t done = 0;
  *over = false;
  for (;;) {
    if (stop.StopRequested()) return std::nullopt;
    if (done >= allowed) {
      *over = true;
      break;
    }
    if (done == bytes.size()) bytes.resize(bytes.size() * 2);
    const auto piece = static_cast<DWORD>(
        std::min<std::uint64_t>({bytes.size() - done, kReadPiece, allowed - done}));
    DWORD n = 0;
    if (!::ReadFile(file, bytes.data() + done, piece, &n, nullptr)) {
      if (::GetLastError() == ERROR_HANDLE_EOF) break;
      throw CannotOpenFile(path);
    }
    if (n == 0) break;
    done += n;
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t spare,
                                         const StopFlag& stop) {
  const std::wstring name = WideName(path);
  if (name.empty()) throw CannotOpenFile(path);
  const Handle file(::CreateFileW(name.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER length{};
  if (!file.valid() || !::GetFileSizeEx(file.get(), &length)) throw CannotOpenFile(path);
  const auto size = static_cast<std::uint64_t>(length.QuadPart > 0 ? length.QuadPart : 0);
  bool over = false;
  return ReadOpenFile(file.get(), path, size, spare, UINT64_MAX, stop, &over);
}

std::string ReadBoundedFile(const std::string& path, std::uint64_t most) {
  std::uint64_t size = 0;
  const Handle file(OpenRegular(path, &size));
  if (size > most) throw FileTooLarge(size, most);
  bool over = false;
  std::string bytes = *ReadOpenFile(file.get(), path, size, 0, most, StopFlag(), &over);
  if (over) throw FileTooLarge(bytes.size(), most);
  return bytes;
}

bool IsNullDevice(const std::string& path) {
  const std::wstring name = WideName(path);
  if (name.empty()) return false;
  // The system spells the null device in full as \\.\NUL, whatever name it is given ("NUL",
  // "nul", "C:\folder\NUL").
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(),
                                       nullptr);
    if (n == 0) return false;
    if (n < full.size()) {
      full.resize(n);
      break;
    }
    full.resize(n + 1);
  }
  return ::_wcsicmp(full.c_str(), L"\\\\.\\NUL") == 0;
}

}  // namespace vantiro
