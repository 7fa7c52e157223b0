/*
 * Rebuilds the protocol text each session ran by joining its block rows from the timing file.
 * RanBlocks groups the rows by session, then checks that the blocks count up from 1 without a gap
 * and reach the session's last trial. A session that fails a check gets a warning and no text,
 * never a partial one.
 */
#include "records/ran_blocks.h"

#include <algorithm>
#include <map>

#include "text/cp1252.h"
#include "text/line_breaks.h"
#include "timing_file/timing_log.h"

namespace vantiro::cli {

bool Tranblocks::Any() const {
  return std::any_of(sessions.begin(), sessions.end(),
                     [](const std::optional<std::string>& text) { return text.has_value(); });
}

Tranblocks RanBlocks(const Trecordfile& record, const Ttimingfile& timing) {
  // The pointers lead into timing.rows, and each list keeps the file's order, which the check
  // below relies on.
  std::map<std::int32_t, std::vector<const Ttimingrow*>> bySession;
  for (const Ttimingrow& row : timing.rows) {
    if (row.event == timingevents::kBlock) bySession[row.session].push_back(&row);
  }
  Tranblocks ran;
  for (const Trecordedsession& session : record.sessions) {
    // Added before any continue, so that entry k belongs to session k of the record even when it
    // stays empty.
    std::optional<std::string>& text = ran.sessions.emplace_back();
    const auto found = bySession.find(session.index);
    if (found == bySession.end()) continue;
    const std::vector<const Ttimingrow*>& rows = found->second;
    const auto warn = [&](std::int64_t line, const std::string& why) {
      ran.warnings.push_back(
          {line, "os blocos que a sessão " + std::to_string(session.index) +
                     " rodou não estão todos no arquivo de tempos (" + why +
                     "): a titulação da sessão não é refeita com eles"});
    };
    std::string blocks;
    bool whole = true;
    for (std::size_t k = 0; k < rows.size() && whole; ++k) {
      const std::int32_t expected = static_cast<std::int32_t>(k) + 1;
      // Blocks 1, 2, 4 stop at the third row, where 3 was expected; a repeated block stops it
      // likewise.
      if (rows[k]->trial != expected) {
        warn(rows[k]->line, "o bloco " + std::to_string(rows[k]->trial) + " vem onde devia vir o " +
                                std::to_string(expected));
        whole = false;
        break;
      }
      blocks += Utf8ToCp1252(rows[k]->detail);
      blocks += kLineBreak;
    }
    if (!whole) continue;
    const std::int32_t last = static_cast<std::int32_t>(rows.size());
    for (const Trecordedtrial& trial : session.trials) {
      // Blocks beyond the last complete trial are fine; a trial without its block is not.
      if (trial.trialno <= last) continue;
      warn(rows.back()->line, "falta o bloco " + std::to_string(trial.trialno) +
                                  ", que a tentativa " + std::to_string(trial.trialno) +
                                  " do registro rodou");
      whole = false;
      break;
    }
    if (whole) text = std::move(blocks);
  }
  return ran;
}

}  // namespace vantiro::cli
