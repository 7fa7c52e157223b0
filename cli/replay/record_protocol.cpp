/*
 * Finds the protocol file that a record was run with, and checks it against the blocks that the
 * sessions really ran. A path given by the caller comes first; otherwise the name in the first
 * session's header is looked for in two folders near the record.
 */
#include "replay/record_protocol.h"

#include <filesystem>

#include "files/system_path.h"
#include "protocol/text_line_store.h"
#include "text/cp1252.h"
#include "text/shown_text.h"

namespace vantiro::cli {

std::vector<std::string> ProtocolCandidates(const std::string& recordPath,
                                            const std::string& protocolName) {
  const std::filesystem::path folder = SystemPath(recordPath).parent_path();
  // Only the name's last part counts: a record names a protocol file, never where to look.
  const std::size_t cut = protocolName.find_last_of("/\\");
  // The name is cut at the last slash of either kind, then turned from Windows-1252 to UTF-8:
  // "C:\dados\p.txt" gives "p.txt".
  const std::string name =
      Cp1252ToUtf8(cut == std::string::npos ? protocolName : protocolName.substr(cut + 1));
  // These names would point to a folder and not to a file in it.
  if (name.empty() || name == "." || name == "..") return {};
  // The order is the order of the search, so a file beside the record wins over one in
  // ../protocolos.
  return {CorePath(folder / SystemPath(name)),
          CorePath((folder / ".." / "protocolos" / SystemPath(name)).lexically_normal())};
}

Trecordprotocol FindRecordProtocol(const std::string& recordPath, const Trecordfile& record,
                                   const std::optional<std::string>& given) {
  // Taken as it is, without looking whether the file exists.
  if (given) return {given, std::nullopt};
  if (record.sessions.empty() || record.sessions.front().header.protocol.empty()) return {};
  const std::string& named = record.sessions.front().header.protocol;
  for (const std::string& candidate : ProtocolCandidates(recordPath, named)) {
    std::error_code error;
    // With an error code, a path that cannot be examined counts as not found instead of throwing.
    if (std::filesystem::is_regular_file(SystemPath(candidate), error)) return {candidate, std::nullopt};
  }
  return {std::nullopt, "o protocolo \"" + ShownText(named) +
                            "\" não foi encontrado ao lado do registro nem em ../protocolos/"};
}

void CheckRanBlocks(const Trecordfile& record, const Tranblocks& ran, const Tprotocol& file,
                    const std::string& path, std::vector<Trecordwarning>& warnings) {
  for (std::size_t s = 0; s < record.sessions.size() && s < ran.sessions.size(); ++s) {
    // A session whose blocks are not known cannot be compared.
    if (!ran.sessions[s]) continue;
    TextLineStore store;
    Tprotocol ranProtocol(store);
    store.Assign(*ran.sessions[s]);
    // Goes only as far as the blocks that ran: if 10 ran and the file has 12, the last two are not
    // looked at.
    for (std::int64_t n = 1; ranProtocol.HasBlock(n); ++n) {
      if (ranProtocol.BlockLines(n) == file.BlockLines(n)) continue;
      const Trecordedsession& session = record.sessions[s];
      warnings.push_back({session.line, "o protocolo \"" + EscapeControls(ShownPath(path)) +
                                            "\" difere do que a sessão " +
                                            std::to_string(session.index) +
                                            " rodou a partir do bloco " + std::to_string(n) +
                                            ": a titulação foi refeita com os blocos que rodaram, "
                                            "guardados no arquivo de tempos"});
      // One warning for each session is enough, naming the first block that differs.
      break;
    }
  }
}

}  // namespace vantiro::cli
