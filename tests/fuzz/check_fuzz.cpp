// vantiro check on any file: the command never fails, writes one clean UTF-8 line per finding
// under the file's path, and its analysis agrees with the session core reading the same file as
// tobrin does: the same lines and blocks, and the session stopping at the same block for the
// same reason.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "check/check_command.h"
#include "checker/protocol_check.h"
#include "failure.h"
#include "protocol/protocol.h"
#include "protocol/text_line_store.h"
#include "record/record_lines.h"
#include "support/fuzz_check.h"
#include "support/scratch_file.h"

namespace vantiro {
namespace {

using vantiro::Tcheckreport;
using vantiro::Tstopkind;

// Valid UTF-8 without any control character but the line breaks.
bool CleanUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if ((c < 0x20 && c != '\n') || c == 0x7F) return false;
      ++i;
      continue;
    }
    const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (length == 0 || c > 0xF4 || i + static_cast<std::size_t>(length) > text.size()) return false;
    char32_t code = c & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF) || (code >= 0x80 && code <= 0x9F)) {
      return false;
    }
    i += static_cast<std::size_t>(length);
  }
  return true;
}

// The session as tobrin runs it: blocks put in force in order until one cannot be read or
// offers no alternative.
void CheckAgainstRunner(const Tcheckreport& report, const Tprotocol& protocol) {
  const std::int64_t lines = protocol.LineCount();
  FUZZ_REQUIRE(report.lines == lines);
  FUZZ_REQUIRE(report.editorBlocks == protocol.CompleteBlocks());
  FUZZ_REQUIRE(report.fileBlocks == (lines + 7) / 8);
  FUZZ_REQUIRE(report.runnerBlocks == std::max<std::int64_t>(1, report.fileBlocks));

  Tstopkind stop = Tstopkind::kNone;
  std::int64_t stopBlock = 0;
  std::size_t conditions = 0;
  std::int64_t lastReached = 0;
  for (std::int64_t n = 1; n <= report.runnerBlocks && stop == Tstopkind::kNone; ++n) {
    Ttrialblock block;
    try {
      block = protocol.ReadBlock(n);
    } catch (const Failure&) {
      stop = Tstopkind::kReadFails;
      stopBlock = n;
      break;
    }
    if (n == 1 || block.encerra) {
      FUZZ_REQUIRE(conditions < report.conditions.size());
      const Tcondition& condition = report.conditions[conditions++];
      FUZZ_REQUIRE(condition.firstTrial == n);
      if (n > 1) {
        FUZZ_REQUIRE(condition.pauseSeconds == std::max<std::int64_t>(1, block.ajubase));
        FUZZ_REQUIRE(condition.pauseLine == (n - 1) * 8 + 8);
      }
    }
    FUZZ_REQUIRE(conditions > 0);
    lastReached = n;
    if (!block.mostrafixo && !block.mostraaju) {
      stop = Tstopkind::kHangs;
      stopBlock = n;
    }
  }
  FUZZ_REQUIRE(conditions == report.conditions.size());
  for (std::size_t i = 0; i < conditions; ++i) {
    FUZZ_REQUIRE(report.conditions[i].lastTrial ==
                 (i + 1 < conditions ? report.conditions[i + 1].firstTrial - 1 : lastReached));
  }
  FUZZ_REQUIRE(report.stop.kind == stop);
  FUZZ_REQUIRE(report.stop.block == stopBlock);
  if (stop != Tstopkind::kNone && lines > 0) {
    // The line where it stops carries an error.
    bool told = false;
    for (const Tfinding& finding : report.findings) {
      told = told || (finding.line == report.stop.line && finding.severity == Tseverity::kError);
    }
    FUZZ_REQUIRE(told);
    FUZZ_REQUIRE(report.stop.line >= (stopBlock - 1) * 8 + 1 && report.stop.line <= stopBlock * 8);
  }
}

void CheckReport(const Tcheckreport& report, std::string_view bytes, const Tprotocol& protocol) {
  std::int64_t previous = 0;
  for (const Tfinding& finding : report.findings) {
    FUZZ_REQUIRE(finding.line >= previous);
    FUZZ_REQUIRE(finding.line <= std::max<std::int64_t>(1, protocol.LineCount()));
    FUZZ_REQUIRE(!finding.text.empty());
    previous = finding.line;
  }
  const bool binary = bytes.find('\0') != std::string_view::npos;
  FUZZ_REQUIRE((report.kind == Tfilekind::kBinary) == binary);
  FUZZ_REQUIRE((report.kind == Tfilekind::kRecord) ==
               (!binary && protocol.LineAt(0) == recordlines::kProduct));
  if (report.kind == Tfilekind::kProtocol) {
    CheckAgainstRunner(report, protocol);
  } else {
    FUZZ_REQUIRE(report.findings.size() == 1);
  }
}

}  // namespace
}  // namespace vantiro

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantiro;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = fuzz::WriteScratchFile("protocolo.txt", bytes);

  TextLineStore store;
  Tprotocol protocol(store);
  protocol.LoadProtocol(path);
  const Tcheckreport report = CheckProtocol(bytes);
  CheckReport(report, bytes, protocol);

  // The whole command on the file: every line of its output names the file, and an exit status
  // of 1 goes with findings.
  std::ostringstream out, err;
  const int status = cli::RunCheck({path}, out, err);
  FUZZ_REQUIRE(status == (report.findings.empty() ? 0 : 1));
  FUZZ_REQUIRE(err.str().empty());
  const std::string written = out.str();
  FUZZ_REQUIRE(CleanUtf8(written));
  FUZZ_REQUIRE(!written.empty() && written.back() == '\n');
  std::istringstream lines(written);
  for (std::string line; std::getline(lines, line);) {
    FUZZ_REQUIRE(line.starts_with(path + ":"));
  }
  return 0;
}
