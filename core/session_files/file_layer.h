#pragma once
// Every call the session's files make of the operating system, behind one interface, so that
// tests can watch which calls are made and when, and make any of them fail. One implementation
// per platform (file_layer_posix.cpp, file_layer_windows.cpp), chosen when the program is built.
//
// Every operation gives 0 when it was done, or else the reason as an error number of <cerrno>
// (ENOENT, EEXIST, EACCES, ENOSPC, ...); none throws. The session files turn these numbers into
// the texts the experimenter sees. An open file is told by the number the layer gave when it
// opened it (the system's file descriptor here).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro {

// Who may read and write a file, as POSIX permission bits: a new file is read and written by its
// owner and read by the others at most (the user's settings for new files may take more away).
inline constexpr std::uint32_t kNewFileAccess = 0644;

// What an open file is, for deciding whether a journal found in the record folder may be read.
struct FileFacts {
  bool regular = false;      // a plain file (not a folder, a device, a pipe or a socket)
  bool ownedByUser = false;  // it belongs to the user running the program
  // Who may read and write it (kNewFileAccess where the system has no such bits).
  std::uint32_t access = kNewFileAccess;
};

class FileLayer {
 public:
  virtual ~FileLayer() = default;

  // Creates path for appending, only when nothing of that name exists (a link included); *fd is
  // the open file. The file may be read and written by its owner and read by the others, or
  // less where the user's settings for new files say so.
  virtual int CreateNew(const std::string& path, int* fd) = 0;
  // Opens an existing file for reading without following a link: a link gives ELOOP. Opening
  // never waits (a pipe opens at once).
  virtual int OpenForReading(const std::string& path, int* fd) = 0;
  // What the open file is.
  virtual int Describe(int fd, FileFacts* facts) = 0;
  // Takes the file's exclusive lock without waiting (EWOULDBLOCK when another holds it). The
  // lock lasts until the file is closed.
  virtual int TryLock(int fd) = 0;
  // Whether path still names the open file (it was not removed or replaced meanwhile).
  virtual bool StillNamed(int fd, const std::string& path) = 0;
  // Writes every byte at the file's end; *written tells how many of them reached the file, also
  // when it fails (a full disk takes the first bytes of a line and refuses the rest).
  virtual int Write(int fd, std::string_view bytes, std::size_t* written) = 0;
  // Makes the bytes written so far durable.
  virtual int DataSync(int fd) = 0;
  // The file's whole content, from its start.
  virtual int ReadAll(int fd, std::string* bytes) = 0;
  virtual void Close(int fd) = 0;
  virtual int Unlink(const std::string& path) = 0;
  // Makes the folder's entries (files created, renamed, removed) durable.
  virtual int SyncFolder(const std::string& folder) = 0;
  // The names in folder, without "." and "..".
  virtual int ListFolder(const std::string& folder, std::vector<std::string>* names) = 0;
  // Creates path holding bytes only when nothing of that name exists, durable with its folder:
  // the bytes go to a hidden file beside it, which takes the name (without replacing anything)
  // once they are all written, so that no file cut short ever bears the name. EEXIST when the
  // name is taken. *writing tells, on failure, whether the bytes could not be written or made
  // durable (true) or the file could not be made at all (false). The file is made as by
  // CreateNew, with no more than access allows (a record made from a journal keeps the
  // journal's).
  virtual int WriteNewFile(const std::string& path, std::string_view bytes, bool* writing,
                           std::uint32_t access) = 0;
  // The part of journal names that tells this run of the program from others writing in the same
  // folder: its start as local date and time, then its process number ("20260105-100000-4242").
  virtual std::string RunPart() = 0;
};

// The system's own files.
FileLayer& SystemFiles();

}  // namespace vantiro
