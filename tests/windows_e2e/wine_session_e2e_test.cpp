// End to end under Wine: tobrin.exe from the Windows program folder runs on a private X display.
// The experimenter types the names, opens a protocol and the instruction picture through Wine's
// file dialogs and starts; the participant runs three trials with real X input; closing the setup
// window ends the program and writes the record and the timing file. The Linux tobrin is driven
// through the same steps, and the two records are the same bytes but for what each session
// draws or dates; the Windows timing file tells its record's session, with the window system's
// times for the clicks and the painting's for the pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "one_trial_session.h"
#include "session_record.h"
#include "timed_session.h"
#include "tobrin_driver.h"
#include "wine_tobrin.h"

namespace vantiro {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;
using testing::TimingRow;
using testing::TobrinDriver;
using testing::TrialSaid;
using testing::WineTobrin;

TobrinDriver& Driver(TobrinDriver& tobrin) { return tobrin; }
TobrinDriver& Driver(WineTobrin& tobrin) { return tobrin.driver(); }

// What a session left in "registro/".
struct Session {
  std::string recordName;
  std::string record;
  std::vector<TimingRow> rows;
  std::vector<bool> rights;  // each answer, right as the participant saw it
};

// Three trials choosing A, B, A, then the close; the session's files read back.
template <typename Program>
void PlaySession(Program& program, Session* session) {
  TobrinDriver& tobrin = Driver(program);
  tobrin.Write("protocolos/tempos.txt", testing::AlternatingProtocol(3));
  program.Start();
  ASSERT_GE(program.WaitForSetupWindow().count(), 0) << "the setup window did not show";
  tobrin.FillIn("Crianca 1", "7", "Rui");
  ASSERT_TRUE(program.OpenProtocol(program.App("protocolos/tempos.txt")))
      << "the protocol dialog did not take the file";
  ASSERT_TRUE(program.OpenInstructions(program.App("protocolos/instrucoes.jpg")))
      << "the picture dialog did not take the file";
  ASSERT_TRUE(tobrin.StartSession()) << "the instruction page did not show";
  ASSERT_EQ(testing::PlayTrials(tobrin, {TobrinDriver::kPictureA, TobrinDriver::kPictureB,
                                         TobrinDriver::kPictureA},
                                &session->rights),
            "");
  ASSERT_TRUE(tobrin.CloseSetupWindow(seconds(20))) << "the program did not end";

  const std::vector<fs::path> records = testing::FilesIn(program.App("registro"));
  const std::vector<fs::path> timings = testing::TimingFilesIn(program.App("registro"));
  ASSERT_EQ(records.size(), 1u);
  ASSERT_EQ(timings.size(), 1u);
  EXPECT_EQ(timings[0].filename().string(), records[0].stem().string() + ".tempos.csv");
  session->recordName = records[0].filename().string();
  session->record = testing::ReadBytes(records[0]);
  std::string problems;
  session->rows = testing::ReadTimingRows(testing::ReadBytes(timings[0]), &problems);
  EXPECT_EQ(problems, "");
}

TEST(WineSession, TheRecordIsTheLinuxProgramsAndTheTimingFileTellsIt) {
  Session onLinux;
  {
    SCOPED_TRACE("Linux");
    TobrinDriver tobrin(VANTIRO_APP_DIR);
    ASSERT_NO_FATAL_FAILURE(PlaySession(tobrin, &onLinux));
  }
  Session onWindows;
  {
    SCOPED_TRACE("Windows");
    WineTobrin tobrin;
    ASSERT_NO_FATAL_FAILURE(PlaySession(tobrin, &onWindows));
  }

  // The same record but for the date, the time and what was drawn; each answer in it as the
  // participant saw it, right exactly when its picks make the sum asked.
  for (const Session* session : {&onLinux, &onWindows}) {
    SCOPED_TRACE(session == &onLinux ? "Linux" : "Windows");
    EXPECT_TRUE(std::regex_match(session->recordName, std::regex("Crianca 1[0-9]{1,3}\\.txt")))
        << session->recordName;
    const std::vector<TrialSaid> trials = testing::TrialsOfRecord(session->record);
    ASSERT_EQ(trials.size(), 3u) << session->record;
    ASSERT_EQ(session->rights.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(trials[k].result, session->rights[k] ? "correto" : "errado") << "trial " << k + 1;
      EXPECT_EQ(std::stoi(trials[k].first) + std::stoi(trials[k].second) == std::stoi(trials[k].sum),
                session->rights[k])
          << "trial " << k + 1;
    }
  }
  EXPECT_EQ(testing::WithoutDrawnValues(onWindows.record), testing::WithoutDrawnValues(onLinux.record))
      << "Windows:\n" << onWindows.record << "\nLinux:\n" << onLinux.record;
  // The date and time lines in the same form.
  const std::regex dated("Sess\xE3o realizada em [^\r\n]+, [0-9]{1,2}:[0-9]{2}:[0-9]{2}[^\r\n]*\r\n");
  EXPECT_TRUE(std::regex_search(onWindows.record, dated)) << onWindows.record;

  // The timing file tells the record's trials, with the same events in the same order as the
  // Linux program's.
  EXPECT_EQ(testing::TrialsOfTiming(onWindows.rows), testing::TrialsOfRecord(onWindows.record));
  EXPECT_EQ(testing::EventsOf(onWindows.rows), testing::EventsOf(onLinux.rows));
  ASSERT_FALSE(onWindows.rows.empty());
  int clicks = 0;
  for (std::size_t i = 0; i < onWindows.rows.size(); ++i) {
    const TimingRow& row = onWindows.rows[i];
    EXPECT_EQ(row.sessao, 1);
    // A click's time is its message's time, from the window system's clock; a page's, when its
    // painting was done.
    if (row.evento.starts_with("clique") || row.evento == "escolha" || row.evento == "resposta") {
      ++clicks;
      EXPECT_EQ(row.fonte, "windows") << row.evento << " at " << row.tMs;
    }
    if (row.evento == "pagina") {
      EXPECT_EQ(row.fonte, "pintura") << row.detalhe;
    }
    // A wait never ends before its delay.
    if (row.evento == "fim_espera") {
      for (std::size_t j = i; j-- > 0;) {
        if (onWindows.rows[j].evento != "inicio_espera") continue;
        EXPECT_GE(row.tMs - onWindows.rows[j].tMs, testing::TimeField(row.detalhe) * 1000.0 - 0.001)
            << "trial " << row.tentativa;
        break;
      }
    }
  }
  EXPECT_GE(clicks, 1 + 3 * 3);
}

}  // namespace
}  // namespace vantiro
