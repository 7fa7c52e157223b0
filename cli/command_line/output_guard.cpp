#include "command_line/output_guard.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "checker/file_kind.h"
#include "command_line/result_output.h"
#include "files/file_write.h"
#include "files/system_path.h"
#include "text/shown_text.h"
#include "timing_file/timing_log.h"

namespace vantiro::cli {
namespace {

std::string Quoted(const std::string& path) { return "\"" + EscapeControls(path) + "\""; }

// The file's first bytes, as many as telling a protocol needs; empty when it cannot be read.
std::string StartOf(const std::string& path) {
  std::ifstream file(SystemPath(path), std::ios::binary);
  std::string start(kProtocolStartBytes, '\0');
  file.read(start.data(), static_cast<std::streamsize>(start.size()));
  start.resize(static_cast<std::size_t>(file.gcount()));
  return start;
}

}  // namespace

void GuardOutput(const std::string& output, const std::vector<std::string>& inputs, bool force) {
  namespace fs = std::filesystem;
  // Standard output and the null device keep nothing.
  if (output == kStandardOutputName || IsNullDevice(output)) return;
  std::error_code error;
  // A name that leads to no file yet (or to none through a link) cannot be an input.
  const fs::file_status target = fs::status(SystemPath(output), error);
  if (error || !fs::exists(target)) return;
  for (const std::string& input : inputs) {
    if (fs::equivalent(SystemPath(input), SystemPath(output), error) && !error) {
      throw OutputRefused("-o " + Quoted(output) + " é o mesmo arquivo que a entrada " +
                       Quoted(input) + "; nada foi gravado, para não destruí-la");
    }
  }
  if (force || !fs::is_regular_file(target)) return;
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
