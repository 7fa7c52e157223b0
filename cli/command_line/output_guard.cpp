#include "command_line/output_guard.h"

#include <sys/stat.h>

#include <fstream>

#include "checker/file_kind.h"
#include "text/shown_text.h"
#include "timing_file/timing_log.h"

namespace vantiro::cli {
namespace {

std::string Quoted(const std::string& path) { return "\"" + EscapeControls(path) + "\""; }

// The file's first bytes, as many as telling a protocol needs; empty when it cannot be read.
std::string StartOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string start(kProtocolStartBytes, '\0');
  file.read(start.data(), static_cast<std::streamsize>(start.size()));
  start.resize(static_cast<std::size_t>(file.gcount()));
  return start;
}

}  // namespace

void GuardOutput(const std::string& output, const std::vector<std::string>& inputs, bool force) {
  struct stat target{};
  // A name that leads to no file yet (or to none through a link) cannot be an input.
  if (::stat(output.c_str(), &target) != 0) return;
  for (const std::string& input : inputs) {
    struct stat in{};
    if (::stat(input.c_str(), &in) == 0 && in.st_dev == target.st_dev &&
        in.st_ino == target.st_ino) {
      throw OutputRefused("-o " + Quoted(output) + " é o mesmo arquivo que a entrada " +
                       Quoted(input) + "; nada foi gravado, para não destruí-la");
    }
  }
  if (force || !S_ISREG(target.st_mode)) return;
  const std::string start = StartOf(output);
  std::string what;
  if (KindOf(start) == Tfilekind::kRecord) {
    what = "um registro de sessão do tobrin";
  } else if (start.starts_with(std::string(kTimingHeader) + "\r\n")) {
    what = "um arquivo de tempos do tobrin";
  } else if (ReadsAsProtocol(start)) {
    what = "um protocolo";
  } else {
    return;
  }
  throw OutputRefused("-o " + Quoted(output) + " já existe e é " + what +
                   "; nada foi gravado (use --force para substituí-lo)");
}

}  // namespace vantiro::cli
