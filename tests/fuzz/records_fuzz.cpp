// Session records of any bytes, read as vantiro table and plot read them: the reader either
// refuses the file with its text or gives sessions and trials that keep to the record's shape;
// the table gives one CSV row per complete trial, with and without the titration replayed from a
// sample protocol; the plot's data has a point for every trial; the report's analysis shares the
// trials out among the conditions, and its page holds no control character but the line break.
// Nothing else may happen.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "failure.h"
#include "analysis/session_analysis.h"
#include "plot/plot_data.h"
#include "protocol/protocol.h"
#include "protocol/text_line_store.h"
#include "records/record_reader.h"
#include "replay/titration_replay.h"
#include "report/report_html.h"
#include "support/fuzz_check.h"
#include "support/scratch_file.h"
#include "table/table_command.h"
#include "text/line_reader.h"

namespace vantiro {
namespace {

std::int64_t Lines(std::string_view bytes) {
  LineReader reader(bytes);
  std::int64_t lines = 0;
  for (std::string_view line; reader.Next(line);) ++lines;
  return lines;
}

// The records of a CSV text (RFC 4180: a break within quotes belongs to the field).
std::int64_t CsvRecords(std::string_view csv) {
  std::int64_t records = 0;
  bool quoted = false;
  for (const char c : csv) {
    if (c == '"') quoted = !quoted;
    if (c == '\n' && !quoted) ++records;
  }
  FUZZ_REQUIRE(!quoted);
  return records;
}

void CheckRecord(const cli::Trecordfile& record, std::int64_t lines) {
  std::int64_t previous = 0;
  for (std::size_t s = 0; s < record.sessions.size(); ++s) {
    const cli::Trecordedsession& session = record.sessions[s];
    FUZZ_REQUIRE(session.index == static_cast<std::int32_t>(s + 1));
    FUZZ_REQUIRE(session.line >= 1 && session.line <= lines && session.line > previous);
    previous = session.line;
    std::int64_t trialLine = session.line;
    std::int32_t condition = 1;
    for (const cli::Trecordedtrial& trial : session.trials) {
      FUZZ_REQUIRE(trial.line > trialLine && trial.line <= lines);
      FUZZ_REQUIRE(trial.choice == 1 || trial.choice == 2);
      FUZZ_REQUIRE(trial.condition >= condition);
      trialLine = trial.line;
      condition = trial.condition;
    }
    FUZZ_REQUIRE(session.cutShortTrials >= 0);
  }
  for (const cli::Trecordwarning& warning : record.warnings) {
    FUZZ_REQUIRE(warning.line >= 0 && warning.line <= lines);
    FUZZ_REQUIRE(!warning.text.empty());
  }
}

// The table of one record, with or without the protocol: one row per trial under the header.
void CheckTable(const std::string& path, const cli::Trecordfile* record,
                std::optional<std::string> protocol) {
  std::ostringstream out, err;
  const int status = cli::RunTable({{path}, protocol}, out, err);
  FUZZ_REQUIRE(status == 0 || status == 1);
  std::int64_t trials = 0;
  if (record != nullptr) {
    for (const cli::Trecordedsession& session : record->sessions) {
      trials += static_cast<std::int64_t>(session.trials.size());
    }
    if (!record->warnings.empty()) FUZZ_REQUIRE(status == 1);
  } else {
    FUZZ_REQUIRE(status == 1 && !err.str().empty());
  }
  FUZZ_REQUIRE(CsvRecords(out.str()) == 1 + trials);
}

}  // namespace
}  // namespace vantiro

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantiro;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = fuzz::WriteScratchFile("registro.txt", bytes);

  std::optional<cli::Trecordfile> record;
  try {
    record = cli::ReadRecordFile(bytes);
  } catch (const Failure& failure) {
    FUZZ_REQUIRE(!failure.Message().empty());
  }
  if (record) CheckRecord(*record, Lines(bytes));
  CheckTable(path, record ? &*record : nullptr, std::nullopt);
  CheckTable(path, record ? &*record : nullptr, VANTIRO_SAMPLE_PROTOCOL);
  if (!record) return 0;

  // The plot's data of every session, from the titration replayed with the sample protocol.
  TextLineStore store;
  Tprotocol protocol(store);
  protocol.LoadProtocol(VANTIRO_SAMPLE_PROTOCOL);
  const cli::Treplay replay = cli::ReplayTitration(*record, protocol);
  FUZZ_REQUIRE(replay.sessions.size() == record->sessions.size());
  for (std::size_t s = 0; s < record->sessions.size(); ++s) {
    FUZZ_REQUIRE(replay.sessions[s].size() == record->sessions[s].trials.size());
    const cli::Tplotdata plot = cli::BuildPlotData(record->sessions[s], replay.sessions[s], 6);
    FUZZ_REQUIRE(plot.points.size() == record->sessions[s].trials.size());
  }

  // The report of every session.
  std::vector<cli::Treportedsession> reported;
  for (std::size_t s = 0; s < record->sessions.size(); ++s) {
    cli::Treportedsession session;
    session.record = path;
    session.protocol = VANTIRO_SAMPLE_PROTOCOL;
    session.analysis = cli::AnalyseSession(record->sessions[s], &replay.sessions[s], nullptr);
    std::int32_t trials = 0;
    for (const cli::Tconditionanalysis& c : session.analysis.conditions) {
      trials += c.trials;
      FUZZ_REQUIRE(c.freeTrials && c.forcedTrials && *c.freeTrials + *c.forcedTrials <= c.trials);
      FUZZ_REQUIRE(c.right <= c.trials);
    }
    FUZZ_REQUIRE(static_cast<std::size_t>(trials) == record->sessions[s].trials.size());
    if (!record->sessions[s].trials.empty()) {
      session.plot = cli::BuildPlotData(record->sessions[s], replay.sessions[s], 6);
    }
    reported.push_back(std::move(session));
  }
  const std::string page = cli::ReportHtml(reported, 6, "1 de janeiro de 2026");
  for (const char c : page) FUZZ_REQUIRE(static_cast<unsigned char>(c) >= 0x20 || c == '\n');
  return 0;
}
