// End to end: the staged tobrin under Xvfb runs three trials with real X input, and the timing
// file saved beside the record tells the same session: the same trials, choices, delays, sums,
// picks and answers, its events in order, each click timed by the X server's own stamp, no wait
// shorter than its delay; vantiro's table over the record gives each trial's times as the timing
// file's rows make them.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <sstream>

#include "one_trial_session.h"
#include "program_run.h"
#include "session_record.h"
#include "timed_session.h"
#include "tobrin_driver.h"

namespace vantiro {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;
using testing::TimingRow;
using testing::TrialSaid;
using testing::TrialsOfRecord;
using testing::TrialsOfTiming;
using testing::TobrinDriver;

// The table's rows as maps from column to field (no field here holds a comma or a quote).
std::vector<std::map<std::string, std::string>> TableRows(const std::string& csv) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(csv);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(testing::SplitCsvLine(line));
  }
  std::vector<std::map<std::string, std::string>> rows;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::map<std::string, std::string> row;
    for (std::size_t k = 0; k < lines[0].size() && k < lines[i].size(); ++k) row[lines[0][k]] = lines[i][k];
    rows.push_back(row);
  }
  return rows;
}

// A span between two rows' times, as the table writes it.
std::string Span(double from, double to) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", to - from);
  return text;
}

// The local date and time now, AAAA-MM-DDTHH:MM:SS.
std::string LocalMomentNow() {
  const std::time_t now = std::time(nullptr);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", std::localtime(&now));
  return text;
}

// The events of one trial in the order they must come, the clicks on numbers aside (there may be
// several that did not count) and the pages after the answer aside.
const std::vector<std::string> kTrialOrder = {"bloco",      "pagina",        "escolha",
                                              "inicio_espera", "pagina",     "fim_espera",
                                              "inicio_tarefa", "pagina",     "resposta"};

TEST(TobrinTimingEndToEnd, TheTimingFileTellsTheRecordsSessionWithTheServersClickTimes) {
  TobrinDriver tobrin(VANTIRO_APP_DIR);
  tobrin.Write("protocolos/tempos.txt", testing::AlternatingProtocol(3));
  tobrin.Start();
  ASSERT_GE(tobrin.WaitForSetupWindow().count(), 0) << "the setup window did not show";
  tobrin.FillIn("Crianca 1", "7", "Rui");
  ASSERT_TRUE(tobrin.OpenProtocol("tempos.txt"));
  ASSERT_TRUE(tobrin.OpenInstructions(tobrin.App("protocolos/instrucoes.jpg")));
  const std::string beforeStart = LocalMomentNow();
  ASSERT_TRUE(tobrin.StartSession()) << "the instruction page did not show";
  const std::string afterStart = LocalMomentNow();
  std::vector<bool> rights;
  ASSERT_EQ(testing::PlayTrials(tobrin, {TobrinDriver::kPictureA, TobrinDriver::kPictureB,
                                         TobrinDriver::kPictureA},
                                &rights),
            "");
  ASSERT_TRUE(tobrin.CloseSetupWindow(seconds(10))) << "the program did not end";

  const std::vector<fs::path> records = testing::FilesIn(tobrin.App("registro"));
  const std::vector<fs::path> timings = testing::TimingFilesIn(tobrin.App("registro"));
  ASSERT_EQ(records.size(), 1u);
  ASSERT_EQ(timings.size(), 1u);
  EXPECT_EQ(timings[0].filename().string(),
            records[0].stem().string() + ".tempos.csv");
  const std::string record = testing::ReadBytes(records[0]);
  std::string problems;
  const std::vector<TimingRow> rows = testing::ReadTimingRows(testing::ReadBytes(timings[0]), &problems);
  EXPECT_EQ(problems, "");

  const std::vector<TrialSaid> recorded = TrialsOfRecord(record);
  ASSERT_EQ(recorded.size(), 3u) << record;
  EXPECT_EQ(recorded[0].choice, "FIXO");
  EXPECT_EQ(recorded[1].choice, "AJUSTAVEL");
  EXPECT_EQ(TrialsOfTiming(rows), recorded);
  // Each answer as the participant saw it: right exactly when its numbers make the sum asked.
  ASSERT_EQ(rights.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    const TrialSaid& t = recorded[k];
    EXPECT_EQ(t.result, rights[k] ? "correto" : "errado") << "trial " << k + 1;
    EXPECT_EQ(std::stoi(t.first) + std::stoi(t.second) == std::stoi(t.sum), rights[k])
        << "trial " << k + 1;
  }

  // In order: times never go back, and each trial's events come as the session made them.
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().evento, "inicio_sessao");
  // The start's local date and time, taken when "COMEÇAR SESSÃO" was clicked (ISO texts sort as
  // the moments they write).
  EXPECT_EQ(rows.front().detalhe.size(), beforeStart.size()) << rows.front().detalhe;
  EXPECT_GE(rows.front().detalhe, beforeStart);
  EXPECT_LE(rows.front().detalhe, afterStart);
  EXPECT_EQ(rows.back().evento, "pagina");
  EXPECT_EQ(rows.back().detalhe, "fim");
  std::map<int, std::vector<std::string>> order;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) {
      EXPECT_LE(rows[i - 1].tMs, rows[i].tMs) << "row " << i + 2;
    }
    EXPECT_EQ(rows[i].sessao, 1);
    std::vector<std::string>& events = order[rows[i].tentativa];
    if (rows[i].evento == "clique_numero" || events.size() >= kTrialOrder.size()) continue;
    events.push_back(rows[i].evento);
  }
  for (int trial = 1; trial <= 3; ++trial) EXPECT_EQ(order[trial], kTrialOrder) << "trial " << trial;

  // Every click is timed by the X server's stamp of its press; every page by the server's clock
  // once it had the drawing.
  int clicks = 0;
  for (const TimingRow& row : rows) {
    if (row.evento.starts_with("clique") || row.evento == "escolha" || row.evento == "resposta") {
      ++clicks;
      EXPECT_EQ(row.fonte, "x11") << row.evento << " at " << row.tMs;
    }
    if (row.evento == "pagina") {
      EXPECT_EQ(row.fonte, "x11") << row.detalhe;
    }
  }
  EXPECT_GE(clicks, 1 + 3 + 3 * 3);

  // vantiro's table finds the timing file beside the record; each trial's four times are the
  // spans between its rows.
  const testing::ProgramRun table = testing::RunVantiroProgram({"table", records[0].string()});
  ASSERT_EQ(table.status, 0) << table.err;
  const std::vector<std::map<std::string, std::string>> tableRows = TableRows(table.out);
  ASSERT_EQ(tableRows.size(), 3u) << table.out;
  for (int trial = 1; trial <= 3; ++trial) {
    std::map<std::string, double> at;  // the first time of each event in the trial
    double choicePage = 0, firstPick = -1, delayMs = -1;
    for (const TimingRow& row : rows) {
      if (row.tentativa != trial) continue;
      if (row.evento == "inicio_espera" && delayMs < 0) delayMs = std::stod(row.detalhe) * 1000.0;
      if (row.evento == "pagina" && row.detalhe == "elo1") choicePage = row.tMs;
      if (row.evento == "pagina" && row.detalhe == "eloA" && !at.contains("eloA")) at["eloA"] = row.tMs;
      if (row.evento == "clique_numero" && row.detalhe.ends_with(";conta") && firstPick < 0) {
        firstPick = row.tMs;
      }
      if (!at.contains(row.evento)) at[row.evento] = row.tMs;
    }
    // The wait counts from the choice's release, which comes at or after its press: it never
    // ends before the protocol's delay (the rows' times are rounded to the microsecond).
    ASSERT_GT(delayMs, 0) << "trial " << trial;
    EXPECT_GE(at["fim_espera"] - at["inicio_espera"], delayMs - 0.001) << "trial " << trial;
    const std::map<std::string, std::string>& r = tableRows[trial - 1];
    EXPECT_EQ(r.at("tentativa"), std::to_string(trial));
    // The session's start, from the timing file, whatever the regional form of the record's.
    EXPECT_EQ(r.at("data_iso") + "T" + r.at("hora_iso"), rows.front().detalhe);
    EXPECT_EQ(r.at("tempo_escolha_ms"), Span(choicePage, at["escolha"])) << "trial " << trial;
    EXPECT_EQ(r.at("espera_real_ms"), Span(at["escolha"], at["eloA"])) << "trial " << trial;
    EXPECT_EQ(r.at("tempo_primeiro_ms"), Span(at["inicio_tarefa"], firstPick)) << "trial " << trial;
    EXPECT_EQ(r.at("tempo_resposta_ms"), Span(at["inicio_tarefa"], at["resposta"]))
        << "trial " << trial;
  }
}

}  // namespace
}  // namespace vantiro
