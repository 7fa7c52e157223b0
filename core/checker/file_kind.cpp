/*
 * Tells file kinds apart by content alone. ReadsAsProtocol first rules out the other kinds through
 * KindOf, then demands positive signs of a protocol.
 */
#include "checker/file_kind.h"

#include <array>

#include "protocol/flag_rule.h"
#include "protocol/integer_rule.h"
#include "protocol/trial_block.h"
#include "record/record_lines.h"
#include "text/line_reader.h"

namespace vantiro {

Tfilekind KindOf(std::string_view bytes) {
  // Checked first, so a NUL anywhere outweighs a product line.
  if (bytes.find('\0') != std::string_view::npos) return Tfilekind::kBinary;
  LineReader reader(bytes);
  std::string_view first;
  if (reader.Next(first) && first == recordlines::kProduct) return Tfilekind::kRecord;
  return Tfilekind::kProtocol;
}

bool ReadsAsProtocol(std::string_view start) {
  if (KindOf(start) != Tfilekind::kProtocol) return false;
  // The header line, then the flags and the delays of the first block.
  std::array<std::string_view, 6> lines;
  LineReader reader(start);
  std::size_t count = 0;
  while (count < lines.size() && reader.Next(lines[count])) ++count;
  if (count == 0) return false;
  // A header start is enough by itself, even in a file of fewer than six lines.
  if (lines[0].substr(0, kBlockHeaderStart.size()) == kBlockHeaderStart) return true;
  if (count < lines.size()) return false;
  const auto isFlag = [](std::string_view line) { return line == kFlagTrue || line == kFlagFalse; };
  // The header is unfamiliar here, so both flags and all three delays must fit.
  return isFlag(lines[1]) && isFlag(lines[2]) && TryStrToInt(lines[3]) && TryStrToInt(lines[4]) &&
         TryStrToInt(lines[5]);
}

}  // namespace vantiro
