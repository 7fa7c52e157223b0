// The disk driver's output on Linux: the file it writes, read while it writes.
#include <QByteArray>
#include <QtGlobal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "disk_output.h"

namespace vantiro::testing {

struct DiskOutput::Written {
  std::string path;
};

DiskOutput::DiskOutput(std::string path) : written_(new Written{std::move(path)}) {
  qputenv("SDL_DISKAUDIOFILE", QByteArray::fromStdString(written_->path));
}

// Unset so that a later opening of the audio output is not led to this test's file.
DiskOutput::~DiskOutput() { qunsetenv("SDL_DISKAUDIOFILE"); }

std::size_t DiskOutput::ByteCount() const {
  std::error_code error;
  // Until the file exists its size cannot be read; that counts as nothing written, so the waits
  // keep polling.
  const std::uintmax_t size = std::filesystem::file_size(written_->path, error);
  return error ? 0 : static_cast<std::size_t>(size);
}

// A file that cannot be opened gives an empty string.
std::string DiskOutput::Bytes() const {
  std::ifstream file(written_->path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

}  // namespace vantiro::testing
