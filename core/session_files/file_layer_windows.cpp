// The session's files on Windows: names in UTF-16, files in binary, the journal's lock held
// through LockFileEx for as long as the file is open.
#include "session_files/file_layer.h"

#include <windows.h>
#include <aclapi.h>
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <ctime>
#include <memory>
#include <random>

#include "files/path_parts.h"
#include "files/wide_names.h"

namespace vantiro {
namespace {

// Bytes of the target's name that a hidden file's name repeats.
constexpr std::size_t kNameKept = 200;
// Names tried for a hidden file before giving up.
constexpr int kHiddenNameTries = 100;
// The journal's lock is one byte far beyond any data, so that the lock, which Windows enforces
// on the bytes it covers, never keeps a reader from the file's content.
constexpr DWORD kLockOffsetHigh = 0x40000000;
// Every file is opened so that others may read it, and rename or remove it, while it is open,
// as on a POSIX system.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Removing a file the POSIX way (Windows 10 and later), which MinGW's headers do not name.
constexpr auto kFileDispositionInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);
constexpr DWORD kDispositionDelete = 0x1;
constexpr DWORD kDispositionPosixSemantics = 0x2;
struct DispositionInfoEx {
  DWORD flags;
};

int LastErrno() { return ErrnoOfWindowsError(::GetLastError()); }

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

// The number standing for handle, which closing the number closes; -1 (and handle closed) when
// no number is left.
int NumberOf(HANDLE handle) {
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
  if (fd < 0) ::CloseHandle(handle);
  return fd;
}

int WriteEvery(HANDLE handle, std::string_view bytes, std::size_t* written = nullptr) {
  std::size_t done = 0;
  int error = 0;
  while (done < bytes.size()) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD wrote = 0;
    if (!::WriteFile(handle, bytes.data() + done, piece, &wrote, nullptr)) {
      error = LastErrno();
      done += wrote;
      break;
    }
    if (wrote == 0) {
      error = EIO;
      break;
    }
    done += wrote;
  }
  if (written != nullptr) *written = done;
  return error;
}

// Whether something of that name exists, a link included (not followed).
bool Exists(const std::wstring& name) {
  return ::GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES;
}

HANDLE CreateExclusive(const std::wstring& name, DWORD access, DWORD attributes) {
  return ::CreateFileW(name.c_str(), access, kShareAll, nullptr, CREATE_NEW, attributes, nullptr);
}

// A hidden file beside path, created afresh; removed when it goes unless Kept.
class HiddenFile {
 public:
  explicit HiddenFile(const std::string& path) {
    std::random_device seed;
    std::mt19937_64 draw(seed());
    const std::string head = FolderOf(path) + "/." + CutAtCharacter(NameOf(path), kNameKept) + ".";
    for (int k = 0; k < kHiddenNameTries; ++k) {
      std::wstring name = WideName(head + std::to_string(draw() % 1'000'000'000));
      if (name.empty()) {
        error_ = ENOENT;
        return;
      }
      handle_ = CreateExclusive(name, GENERIC_WRITE, FILE_ATTRIBUTE_NORMAL);
      if (handle_ != INVALID_HANDLE_VALUE) {
        path_ = std::move(name);
        error_ = 0;
        return;
      }
      error_ = LastErrno();
      if (error_ != EEXIST) return;
    }
  }
  HiddenFile(const HiddenFile&) = delete;
  HiddenFile& operator=(const HiddenFile&) = delete;
  ~HiddenFile() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    if (!path_.empty()) ::DeleteFileW(path_.c_str());
  }

  // 0 when it was created.
  int error() const { return error_; }
  const std::wstring& path() const { return path_; }

  // Writes every byte, makes them durable and closes the file.
  int WriteAll(std::string_view bytes) {
    int error = WriteEvery(handle_, bytes);
    if (error == 0 && !::FlushFileBuffers(handle_)) error = LastErrno();
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (!::CloseHandle(handle) && error == 0) error = LastErrno();
    return error;
  }
  // The file bears its final name: nothing to remove.
  void Kept() { path_.clear(); }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  int error_ = EEXIST;
  std::wstring path_;
};

// The user this program runs as, and the owner its new files get (the same user, or the
// administrators' group for an elevated administrator).
class TokenOwners {
 public:
  TokenOwners() {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return;
    user_ = Query(token, TokenUser);
    owner_ = Query(token, TokenOwner);
    ::CloseHandle(token);
  }

  bool Owns(PSID sid) const {
    const auto matches = [sid](const std::unique_ptr<char[]>& info, bool isUser) {
      if (!info) return false;
      PSID own = isUser ? reinterpret_cast<TOKEN_USER*>(info.get())->User.Sid
                        : reinterpret_cast<TOKEN_OWNER*>(info.get())->Owner;
      return ::EqualSid(own, sid) != FALSE;
    };
    return matches(user_, true) || matches(owner_, false);
  }

 private:
  static std::unique_ptr<char[]> Query(HANDLE token, TOKEN_INFORMATION_CLASS kind) {
    DWORD size = 0;
    ::GetTokenInformation(token, kind, nullptr, 0, &size);
    if (size == 0) return nullptr;
    auto info = std::make_unique<char[]>(size);
    if (!::GetTokenInformation(token, kind, info.get(), size, &size)) return nullptr;
    return info;
  }

  std::unique_ptr<char[]> user_;
  std::unique_ptr<char[]> owner_;
};

bool SameFile(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION ia{};
  BY_HANDLE_FILE_INFORMATION ib{};
  if (!::GetFileInformationByHandle(a, &ia) || !::GetFileInformationByHandle(b, &ib)) return false;
  return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
         ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow &&
         ia.nNumberOfLinks > 0;
}

class WindowsFileLayer final : public FileLayer {
 public:
  int CreateNew(const std::string& path, int* fd) override {
    *fd = -1;
    const std::wstring name = WideName(path);
    if (name.empty()) return ENOENT;
    // Appending only: every write goes to the file's end.
    const HANDLE handle =
        CreateExclusive(name, FILE_APPEND_DATA | FILE_READ_DATA | FILE_READ_ATTRIBUTES |
                                  READ_CONTROL | SYNCHRONIZE,
                        FILE_ATTRIBUTE_NORMAL);
    if (handle == INVALID_HANDLE_VALUE) return LastErrno();
    *fd = NumberOf(handle);
    return *fd < 0 ? EMFILE : 0;
  }

  int OpenForReading(const std::string& path, int* fd) override {
    *fd = -1;
    const std::wstring name = WideName(path);
    if (name.empty()) return ENOENT;
    const HANDLE handle = ::CreateFileW(
        name.c_str(), GENERIC_READ | READ_CONTROL, kShareAll, nullptr, OPEN_EXISTING,
        FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return LastErrno();
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileInformationByHandle(handle, &info) &&
        (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      ::CloseHandle(handle);
      return ELOOP;
    }
    *fd = NumberOf(handle);
    return *fd < 0 ? EMFILE : 0;
  }

  int Describe(int fd, FileFacts* facts) override {
    const HANDLE handle = HandleOf(fd);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info)) return LastErrno();
    facts->regular = ::GetFileType(handle) == FILE_TYPE_DISK &&
                     (info.dwFileAttributes &
                      (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT |
                       FILE_ATTRIBUTE_DEVICE)) == 0;
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                          nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
      return EACCES;
    }
    static const TokenOwners owners;
    facts->ownedByUser = owner != nullptr && owners.Owns(owner);
    ::LocalFree(descriptor);
    return 0;
  }

  int TryLock(int fd) override {
    OVERLAPPED at{};
    at.OffsetHigh = kLockOffsetHigh;
    if (!::LockFileEx(HandleOf(fd), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                      &at)) {
      const DWORD error = ::GetLastError();
      return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING
                 ? EWOULDBLOCK
                 : ErrnoOfWindowsError(error);
    }
    return 0;
  }

  bool StillNamed(int fd, const std::string& path) override {
    const std::wstring name = WideName(path);
    if (name.empty()) return false;
    const HANDLE named = ::CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                       OPEN_EXISTING,
                                       FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
                                       nullptr);
    if (named == INVALID_HANDLE_VALUE) return false;
    const bool same = SameFile(HandleOf(fd), named);
    ::CloseHandle(named);
    return same;
  }

  int Write(int fd, std::string_view bytes, std::size_t* written) override {
    return WriteEvery(HandleOf(fd), bytes, written);
  }

  int DataSync(int fd) override {
    return ::FlushFileBuffers(HandleOf(fd)) ? 0 : LastErrno();
  }

  int ReadAll(int fd, std::string* bytes) override {
    bytes->clear();
    const HANDLE handle = HandleOf(fd);
    char buffer[65536];
    for (ULONGLONG at = 0;;) {
      OVERLAPPED from{};
      from.Offset = static_cast<DWORD>(at);
      from.OffsetHigh = static_cast<DWORD>(at >> 32);
      DWORD n = 0;
      if (!::ReadFile(handle, buffer, sizeof buffer, &n, &from)) {
        if (::GetLastError() == ERROR_HANDLE_EOF) return 0;
        return LastErrno();
      }
      if (n == 0) return 0;
      bytes->append(buffer, n);
      at += n;
    }
  }

  void Close(int fd) override { ::_close(fd); }

  // A file still open somewhere keeps its name on Windows until it is closed, unless it is
  // removed the POSIX way (Windows 10 and later), which frees the name at once. Where that is not
  // to be had, the file is first renamed to a hidden name beside it, then removed (it goes when
  // its last handle closes, a crash's included).
  int Unlink(const std::string& path) override {
    const std::wstring name = WideName(path);
    if (name.empty()) return ENOENT;
    const HANDLE file = ::CreateFileW(name.c_str(), DELETE, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
                                      nullptr);
    if (file == INVALID_HANDLE_VALUE) return LastErrno();
    DispositionInfoEx disposition{kDispositionDelete | kDispositionPosixSemantics};
    const bool removed = ::SetFileInformationByHandle(file, kFileDispositionInfoEx, &disposition,
                                                      sizeof disposition) != FALSE;
    ::CloseHandle(file);
    if (removed) return 0;
    std::random_device seed;
    const std::wstring away = WideName(FolderOf(path) + "/.removed." + std::to_string(seed()) +
                                       std::to_string(seed()));
    if (!::MoveFileExW(name.c_str(), away.c_str(), 0)) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return ENOENT;
      // Renaming may be refused where removing is not: remove under the name itself.
      return ::DeleteFileW(name.c_str()) ? 0 : LastErrno();
    }
    if (!::DeleteFileW(away.c_str())) {
      // Not removable after all: the file takes its name back.
      const int error = LastErrno();
      ::MoveFileExW(away.c_str(), name.c_str(), 0);
      return error;
    }
    return 0;
  }

  // Windows keeps a folder's entries by its own journal; a file's name is made durable when it
  // is given (MOVEFILE_WRITE_THROUGH), and there is no folder to flush.
  int SyncFolder(const std::string& /*folder*/) override { return 0; }

  int ListFolder(const std::string& folder, std::vector<std::string>* names) override {
    names->clear();
    const std::wstring pattern = WideName(folder + "/*");
    WIN32_FIND_DATAW entry{};
    const HANDLE find = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry,
                                           FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) return LastErrno();
    do {
      const std::wstring_view name = entry.cFileName;
      if (name != L"." && name != L"..") names->push_back(Utf8Name(name));
    } while (::FindNextFileW(find, &entry));
    ::FindClose(find);
    return 0;
  }

  // Windows files carry no permission bits: access changes nothing.
  int WriteNewFile(const std::string& path, std::string_view bytes, bool* writing,
                   std::uint32_t /*access*/) override {
    *writing = false;
    const std::wstring name = WideName(path);
    if (name.empty()) return ENOENT;
    if (Exists(name)) return EEXIST;
    HiddenFile hidden(path);
    if (hidden.error() != 0) return hidden.error();
    if (const int error = hidden.WriteAll(bytes); error != 0) {
      *writing = true;
      return error;
    }
    // Renaming without MOVEFILE_REPLACE_EXISTING claims the name atomically and fails when it
    // is taken.
    if (!::MoveFileExW(hidden.path().c_str(), name.c_str(), MOVEFILE_WRITE_THROUGH)) {
      return LastErrno();
    }
    hidden.Kept();
    return 0;
  }

  std::string RunPart() override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_s(&local, &now);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string(stamp) + "-" + std::to_string(::GetCurrentProcessId());
  }
};

}  // namespace

FileLayer& SystemFiles() {
  static WindowsFileLayer files;
  return files;
}

}  // namespace vantiro
