/*
 * Makes a randomly named directory, keeps its path in path_ for the object's life and deletes the
 * whole tree in the destructor. Names inside it are joined to that path, as UTF-8 text by Path or
 * as a filesystem path by operator/. Write and Read go through Path to the free functions
 * WriteBytes and ReadBytes, whose text overloads convert the spelling and hand over to the
 * std::filesystem::path ones, where the file is opened.
 */
#include "temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

namespace vantiro::testing {

namespace fs = std::filesystem;

namespace {

// Paths as the core spells them: UTF-8, "/" between folders, on every system.
fs::path FromUtf8(std::string_view path) { return fs::path(std::u8string(path.begin(), path.end())); }
std::string ToUtf8(const fs::path& path) {
  const std::u8string spelled = path.generic_u8string();
  return std::string(spelled.begin(), spelled.end());
}

}  // namespace

TempFolder::TempFolder() {
  // A fresh name: creating the folder fails when the name is taken.
  std::random_device seed;
  std::mt19937_64 draw(seed());
  for (int tries = 0; tries < 100; ++tries) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = "vantiro-test-";
    // The array's size counts the closing NUL, so one is taken off: the index runs from 0 to 61.
    for (int i = 0; i < 6; ++i) name += kLetters[draw() % (sizeof kLetters - 1)];
    std::error_code error;
    // A name already taken gives false with no error set, and a real failure gives false too; both
    // lead to another draw, and only after 100 of them does the constructor throw.
    if (fs::create_directory(fs::temp_directory_path() / name, error)) {
      path_ = fs::temp_directory_path() / name;
      return;
    }
  }
  throw std::runtime_error("no temporary folder under " + fs::temp_directory_path().string());
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code form does not throw for a file that cannot be removed; an exception leaving a
  // destructor would end the test program.
  fs::remove_all(path_, ignored);
}

std::string TempFolder::Base() const { return ToUtf8(path_) + "/"; }

std::string TempFolder::Path(std::string_view name) const {
  return ToUtf8(path_) + "/" + std::string(name);
}

fs::path TempFolder::operator/(std::string_view name) const { return path_ / FromUtf8(name); }

std::string TempFolder::Write(std::string_view name, std::string_view bytes) const {
  const std::string path = Path(name);
  WriteBytes(path, bytes);
  return path;
}

std::string TempFolder::Read(std::string_view name) const { return ReadBytes(Path(name)); }

std::vector<std::string> TempFolder::Names(std::string_view relative) const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path_ / FromUtf8(relative))) {
    names.push_back(ToUtf8(entry.path().filename()));
  }
  // directory_iterator promises no order, so tests could not compare the list without this.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadBytes(const std::string& path) { return ReadBytes(FromUtf8(path)); }
std::string ReadBytes(const char* path) { return ReadBytes(FromUtf8(path)); }
void WriteBytes(const std::string& path, std::string_view bytes) {
  WriteBytes(FromUtf8(path), bytes);
}
void WriteBytes(const char* path, std::string_view bytes) { WriteBytes(FromUtf8(path), bytes); }

void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a write that fails only then still shows in the stream's state
  // tested next.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace vantiro::testing
