#pragma once
// A fresh folder under the system's temporary folder for one test's files, removed with
// everything in it at the end; and the raw bytes of files, read and written.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro::testing {

class TempFolder {
 public:
  // Fails with std::runtime_error when no folder can be made.
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  // The folder with a trailing "/", as a program's folder is given to the core.
  std::string Base() const;
  // The full path of name (which may hold folders) inside the folder.
  std::string Path(std::string_view name) const;
  std::filesystem::path operator/(std::string_view name) const;
  // Writes bytes as the file name inside the folder, replacing it; gives its full path. Fails
  // with std::runtime_error when the bytes cannot be written.
  std::string Write(std::string_view name, std::string_view bytes) const;
  // The bytes of the file name inside the folder (empty when there is none).
  std::string Read(std::string_view name) const;
  // The names of the entries of the folder relative inside it (the folder itself when empty),
  // sorted, hidden ones included.
  std::vector<std::string> Names(std::string_view relative = {}) const;

 private:
  std::filesystem::path path_;
};

// The bytes of a file (empty when there is none); a path given as text is spelled in UTF-8, as
// the core spells paths.
std::string ReadBytes(const std::filesystem::path& path);
std::string ReadBytes(const std::string& path);
std::string ReadBytes(const char* path);
// Writes bytes as the file, replacing it. Fails with std::runtime_error when they cannot be
// written.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
void WriteBytes(const std::string& path, std::string_view bytes);
void WriteBytes(const char* path, std::string_view bytes);

}  // namespace vantiro::testing
