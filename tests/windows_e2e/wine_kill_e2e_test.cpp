// End to end under Wine: tobrin.exe killed in the middle of a session's second task, as a crash
// would end it, and started again: after one warning the record holds exactly the lines its
// journal held at the kill, its timing file beside it, no journal left; and it is the record the
// Linux tobrin recovers from the same steps, but for what each session draws or dates.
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
using std::chrono::milliseconds;
using std::chrono::seconds;
using testing::TobrinDriver;
using testing::WineTobrin;

TobrinDriver& Driver(TobrinDriver& tobrin) { return tobrin; }
TobrinDriver& Driver(WineTobrin& tobrin) { return tobrin.driver(); }

// The setup window shown again after the kill: the warning of the recovery comes first, and
// tobrin.exe's report that the music cannot be opened waits behind it.
bool ShownAgain(TobrinDriver& tobrin) { return tobrin.WaitForSetupWindow().count() >= 0; }
bool ShownAgain(WineTobrin& tobrin) {
  return tobrin.WaitForSetupWindow(/*recoveryFirst=*/true).count() >= 0;
}
bool MusicReportGone(TobrinDriver&) { return true; }  // the Linux program opens its music
bool MusicReportGone(WineTobrin& tobrin) { return tobrin.DismissMusicReport(); }

// What the kill and the next start left.
struct Recovery {
  std::string cut;     // the journal's bytes at the kill
  std::string record;  // the record made of it at the next start
};

// Two trials; the program is killed once the second task shows, then started again.
template <typename Program>
void KillAndRecover(Program& program, Recovery* recovery) {
  TobrinDriver& tobrin = Driver(program);
  tobrin.Write("protocolos/kill.txt", testing::AlternatingProtocol(2));
  program.Start();
  ASSERT_GE(program.WaitForSetupWindow().count(), 0) << "the setup window did not show";
  tobrin.FillIn("Crianca", "7", "Rui");
  ASSERT_TRUE(program.OpenProtocol(program.App("protocolos/kill.txt")));
  ASSERT_TRUE(program.OpenInstructions(program.App("protocolos/instrucoes.jpg")));
  ASSERT_TRUE(tobrin.StartSession()) << "the instruction page did not show";
  tobrin.ClickPage(TobrinDriver::kInstructions);
  ASSERT_TRUE(tobrin.WaitForPage("elo1", 1, seconds(10))) << "the choice page did not show";
  tobrin.ClickPage(TobrinDriver::kPictureA);
  ASSERT_TRUE(tobrin.WaitForTask(seconds(10))) << "the first task did not start";
  ASSERT_TRUE(tobrin.AnswerTask(seconds(15))) << "the first task was not answered";
  tobrin.FeedbackShowsRight();
  ASSERT_TRUE(tobrin.WaitForPage("elo1", 2, seconds(15))) << "the second choice did not show";
  tobrin.ClickPage(TobrinDriver::kPictureB);
  // The task's lines are in the journal before its page shows.
  ASSERT_TRUE(tobrin.WaitForTask(seconds(10))) << "the second task did not start";
  recovery->cut = tobrin.Journal();
  tobrin.Kill();

  program.Start();
  ASSERT_TRUE(ShownAgain(program)) << "the setup window did not show again";
  ASSERT_TRUE(tobrin.DismissWarning(milliseconds(15000))) << "no warning listed the recovery";
  ASSERT_TRUE(MusicReportGone(program)) << "the music's report stayed";
  const std::vector<fs::path> records = testing::FilesIn(program.App("registro"));
  const std::vector<fs::path> timings = testing::TimingFilesIn(program.App("registro"));
  ASSERT_EQ(records.size(), 1u) << "one record, and no journal or copy";
  ASSERT_EQ(timings.size(), 1u) << "one timing file, and no journal";
  EXPECT_EQ(records[0].extension(), ".txt");
  EXPECT_EQ(timings[0].filename().string(), records[0].stem().string() + ".tempos.csv");
  recovery->record = testing::ReadBytes(records[0]);
  ASSERT_TRUE(tobrin.CloseSetupWindow(seconds(20))) << "the program did not end";
}

TEST(WineKill, TheNextStartRecoversTheJournalAsTheLinuxProgramDoes) {
  Recovery onLinux;
  {
    SCOPED_TRACE("Linux");
    TobrinDriver tobrin(VANTIRO_APP_DIR);
    ASSERT_NO_FATAL_FAILURE(KillAndRecover(tobrin, &onLinux));
  }
  Recovery onWindows;
  {
    SCOPED_TRACE("Windows");
    WineTobrin tobrin;
    ASSERT_NO_FATAL_FAILURE(KillAndRecover(tobrin, &onWindows));
  }
  // The header, the first trial with its answer, the second task's lines: nothing after.
  const std::regex cut(
      "Vantiro 1\\.0\r\n(.*\r\n)+-----\r\nTentativa 1\r\n(.*\r\n)+Escolheu [0-9]+ e [0-9]+ "
      "\\((correto|errado)\\)\r\n-----\r\nTentativa 2\r\nEscolha: AJUST\xC1VEL\r\nAtraso: 2\r\n"
      "Soma: [0-9]+\r\n");
  EXPECT_TRUE(std::regex_match(onWindows.cut, cut)) << onWindows.cut;
  EXPECT_EQ(onWindows.record, onWindows.cut);
  EXPECT_EQ(onLinux.record, onLinux.cut);
  EXPECT_EQ(testing::WithoutDrawnValues(onWindows.record), testing::WithoutDrawnValues(onLinux.record))
      << "Windows:\n" << onWindows.record << "\nLinux:\n" << onLinux.record;
}

}  // namespace
}  // namespace vantiro
