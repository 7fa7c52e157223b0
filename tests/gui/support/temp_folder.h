#pragma once
// Files of a test in a fresh temporary folder, removed with it.
#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <string_view>

namespace vantiro::testing {

class TempFolder {
 public:
  // The full path of name in the folder.
  QString Path(const QString& name) const { return dir_.filePath(name); }
  std::string PathBytes(const QString& name) const { return Path(name).toStdString(); }

  // Writes bytes as the file name; returns its path.
  QString Write(const QString& name, std::string_view bytes) const {
    std::ofstream(PathBytes(name), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return Path(name);
  }
  // The bytes of the file name.
  std::string Read(const QString& name) const {
    std::ifstream in(PathBytes(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  QTemporaryDir dir_;
};

}  // namespace vantiro::testing
