#pragma once
// The file operations a journal and its recovery make, behind one interface, so that tests can
// watch which calls are made and when, and make any of them fail. Every operation reports the
// system's error number (0 when it succeeded) rather than throwing.
#include <string>
#include <string_view>
#include <vector>

namespace vantiro {

class FileLayer {
 public:
  virtual ~FileLayer() = default;

  // Creates path for writing only when no file of that name exists; *fd is the open file.
  virtual int CreateNew(const std::string& path, int* fd) = 0;
  // Opens an existing file for reading.
  virtual int OpenForReading(const std::string& path, int* fd) = 0;
  // Takes the file's exclusive lock without waiting (EWOULDBLOCK when another holds it). The
  // lock lasts until the file is closed.
  virtual int TryLock(int fd) = 0;
  // Whether path still names the open file (it was not removed or replaced meanwhile).
  virtual bool StillNamed(int fd, const std::string& path) = 0;
  // Writes every byte at the file's end.
  virtual int Write(int fd, std::string_view bytes) = 0;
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
  // Creates path holding bytes only when no file of that name exists, durable with its folder:
  // false when the name is taken. Throws the core's Failure like WriteNewFile.
  virtual bool WriteNewFile(const std::string& path, std::string_view bytes) = 0;
};

// The system's own files.
FileLayer& SystemFiles();

}  // namespace vantiro
