// Timing files of any bytes, read as vantiro table and plot read them: every row kept is one the
// program could have written (a known event and source, numbers in range, sessions and trials
// that never go back, lines that grow), every warning names a line of the file, and the times of
// a record's trials come out one entry per trial, each a difference of two kept rows' times, and
// why its sessions stopped one entry per session, each from a kept row, and the blocks its
// sessions ran are whole blocks, replayed one entry per trial. Nothing else may happen.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/ran_blocks.h"
#include "records/record_reader.h"
#include "records/session_stops.h"
#include "records/timing_reader.h"
#include "records/trial_times.h"
#include "replay/titration_replay.h"
#include "support/fuzz_check.h"

namespace vantiro {
namespace {

// A record of two sessions with three complete trials, neither reaching its end, which the timing file is matched against.
const std::string kRecord =
    "Vantiro 1.0\r\nParticipante: P01, 9 anos\r\nExperimentador: E02\r\n"
    "Sess\xE3o realizada em 14/03/2011, 10:05:31\r\nProtocolo: treino.txt\r\n"
    "Instru\xE7\xF5" "es: instrucoes.jpg\r\nMarcardor de pontos vis\xEDvel.\r\n"
    "-----\r\nTentativa 1\r\nEscolha: FIXO\r\nAtraso: 10\r\nSoma: 9\r\nEscolheu 4 e 5 (correto)\r\n"
    "-----\r\nTentativa 2\r\nEscolha: AJUST\xC1VEL\r\nAtraso: 10\r\nSoma: 13\r\n"
    "Escolheu 7 e 5 (errado)\r\n"
    "Participante: P01, 9 anos\r\nExperimentador: E02\r\n"
    "Sess\xE3o realizada em 14/03/2011, 10:20:00\r\nProtocolo: treino.txt\r\n"
    "Instru\xE7\xF5" "es: instrucoes.jpg\r\nMarcardor de pontos vis\xEDvel.\r\n"
    "-----\r\nTentativa 1\r\nEscolha: FIXO\r\nAtraso: 5\r\nSoma: 6\r\nEscolheu 2 e 4 (correto)\r\n";

// One more than the line breaks of the bytes: CR LF, a lone CR and a lone LF each end a line.
std::int64_t Lines(std::string_view bytes) {
  std::int64_t lines = 1;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const bool crBeforeLf = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
    lines += (bytes[i] == '\n' || (bytes[i] == '\r' && !crBeforeLf)) ? 1 : 0;
  }
  return lines;
}

}  // namespace
}  // namespace vantiro

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantiro;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const cli::Ttimingfile timing = cli::ReadTimingFile(bytes);
  const std::int64_t lines = Lines(bytes);

  std::int64_t line = 1;
  std::int32_t session = 0;
  std::int32_t trial = 0;
  std::int64_t lowest = 0;
  std::int64_t highest = 0;
  for (const cli::Ttimingrow& row : timing.rows) {
    FUZZ_REQUIRE(row.line > line && row.line <= lines);
    FUZZ_REQUIRE(row.session == session || (row.session == session + 1 && row.trial == 0));
    if (row.session != session) trial = 0;
    FUZZ_REQUIRE(row.trial == 0 ? trial == 0 : row.trial >= trial);
    FUZZ_REQUIRE(!row.event.empty() && !row.source.empty());
    line = row.line;
    session = row.session;
    trial = row.trial;
    lowest = std::min(lowest, row.us);
    highest = std::max(highest, row.us);
  }
  for (const cli::Trecordwarning& warning : timing.warnings) {
    FUZZ_REQUIRE(warning.line >= 1 && warning.line <= lines);
    FUZZ_REQUIRE(!warning.text.empty());
  }

  const cli::Trecordfile record = cli::ReadRecordFile(kRecord);
  const cli::Ttrialtiming times = cli::TrialTimes(record, timing);
  FUZZ_REQUIRE(times.sessions.size() == record.sessions.size());
  for (std::size_t s = 0; s < record.sessions.size(); ++s) {
    FUZZ_REQUIRE(times.sessions[s].size() == record.sessions[s].trials.size());
    for (const cli::Ttrialtimes& t : times.sessions[s]) {
      for (const auto& us : {t.choiceUs, t.waitUs, t.firstUs, t.answerUs}) {
        if (us) FUZZ_REQUIRE(*us >= lowest - highest && *us <= highest - lowest);
      }
    }
  }
  const std::vector<std::optional<cli::Tstopreason>> stops = cli::StopReasons(record, timing);
  FUZZ_REQUIRE(stops.size() == record.sessions.size());
  for (const std::optional<cli::Tstopreason>& stop : stops) {
    if (!stop) continue;
    FUZZ_REQUIRE(stop->line > 1 && stop->line <= lines);
    FUZZ_REQUIRE(stop->protocolLine >= 0);
    FUZZ_REQUIRE(!cli::StopText(*stop).empty());
  }

  // The blocks the sessions ran: whole blocks only, from block 1, and a replay with them alone
  // gives one entry per trial.
  const cli::Tranblocks ran = cli::RanBlocks(record, timing);
  FUZZ_REQUIRE(ran.sessions.size() == record.sessions.size());
  for (const std::optional<std::string>& blocks : ran.sessions) {
    if (!blocks) continue;
    std::size_t breaks = 0;
    for (std::size_t at = blocks->find("\r\n"); at != std::string::npos;
         at = blocks->find("\r\n", at + 2)) {
      ++breaks;
    }
    FUZZ_REQUIRE(breaks > 0 && breaks % 8 == 0 && blocks->ends_with("\r\n"));
  }
  for (const cli::Trecordwarning& warning : ran.warnings) {
    FUZZ_REQUIRE(warning.line >= 1 && warning.line <= lines && !warning.text.empty());
  }
  const cli::Treplay replay = cli::ReplayTitration(record, nullptr, ran);
  FUZZ_REQUIRE(replay.sessions.size() == record.sessions.size());
  for (std::size_t s = 0; s < record.sessions.size(); ++s) {
    FUZZ_REQUIRE(replay.sessions[s].size() == record.sessions[s].trials.size());
  }
  return 0;
}
