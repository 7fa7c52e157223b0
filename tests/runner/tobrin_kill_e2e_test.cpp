// End to end: the staged tobrin killed (SIGKILL) at six points of a session: after the header,
// during a wait, during the number task, on the blank page after an answer (before its feedback),
// during a condition pause and on the end page. At the next start each kill gives, after one
// warning, a record holding exactly the lines appended before the kill, and no copy of it; where
// the kill fell before lines the session had already fixed (the answer line, after an answer;
// the condition's summary, in its pause), the record holds those too, as the timing journal
// proves them. A last session, closed normally, shows that each of those cuts is the beginning
// of the record a normal close writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "tobrin_driver.h"

namespace vantiro {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;
using testing::ReadBytes;
using testing::TobrinDriver;

// Block 1: a fixed delay of 3 s, the fixed alternative alone (a free trial would make a pair
// with block 2's across the condition's end, which the start's check asks about). Block 2 ends
// the condition first: a pause of 4 s, then a fixed delay of 1 s.
const std::string kProtocol =
    "---tentativa 1\r\nsim\r\nnao\r\n3\r\n3\r\n5\r\nnao\r\nnao\r\n"
    "---tentativa 2\r\nsim\r\nsim\r\n1\r\n1\r\n4\r\nnao\r\nsim\r\n";

enum Point {
  kAfterHeader,
  kDuringWait,
  kDuringTask,
  kAfterAnswer,
  kDuringPause,
  kOnEndPage,
  kPoints
};
const char* const kPointNames[kPoints] = {
    "after the header",         "during a wait",          "during the number task",
    "after an answer, before its feedback", "during a condition pause", "on the end page"};
// Sessions driven to the blank page after an answer, for a kill that falls before its answer
// line is written: the program is stopped as soon as the task ends, but on a machine slow
// enough the answer line (written after a second for a right answer) may stand already.
constexpr int kAnswerTries = 4;

// What the record holds at each point, as a pattern.
const std::string kHeader =
    "Vantiro 1\\.0\r\nParticipante: Crianca, 7 anos\r\nExperimentador: Rui\r\n"
    "Sess\xE3o realizada em [^\r\n]+\r\nProtocolo: kill\\.txt\r\n"
    "Instru\xE7\xF5" "es: instrucoes\\.jpg\r\nMarcardor de pontos n\xE3o vis\xEDvel\\.\r\n";
const std::string kTask1 = "-----\r\nTentativa 1\r\nEscolha: FIXO\r\nAtraso: 3\r\nSoma: [0-9]+\r\n";
// An answer, right or wrong as the participant saw it.
std::string Answer(bool right) {
  return std::string("Escolheu [0-9]+ e [0-9]+ \\(") + (right ? "correto" : "errado") + "\\)\r\n";
}
// The condition's summary after the first answer: a point on A for a right one.
std::string Summary(bool firstRight) {
  return std::string("-----\r\nFIM DA CONDI\xC7\xC3O\r\nPontos elo A: ") + (firstRight ? "1" : "0") +
         "\r\nPontos elo B: 0\r\n-----\r\n";
}
// After the first answer: the condition's summary, the second trial and the end.
std::string Rest(bool firstRight, bool secondRight) {
  return Summary(firstRight) +
         "-----\r\nTentativa 2\r\nEscolha: FIXO\r\nAtraso: 1\r\nSoma: [0-9]+\r\n" +
         Answer(secondRight) + "-----\r\nFim da sess\xE3o: [^\r\n]+\r\n";
}

// The answer line of the last answer the session's timing journal holds ("resposta" rows: the
// judgement and the two numbers picked); empty when it holds none.
std::string LastAnswerInTimes(const fs::path& folder) {
  std::string rows;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().string().ends_with(".tempos.parcial")) rows = ReadBytes(entry.path());
  }
  const std::regex answer(",resposta,[^,]*,[^,]*,(correto|errado);([0-9]+);([0-9]+)\r\n");
  std::string line;
  for (auto it = std::sregex_iterator(rows.begin(), rows.end(), answer);
       it != std::sregex_iterator(); ++it) {
    line = "Escolheu " + (*it)[2].str() + " e " + (*it)[3].str() + " (" + (*it)[1].str() + ")\r\n";
  }
  return line;
}

std::set<std::string> Named(const TobrinDriver& tobrin, const std::string& extension) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(tobrin.App("registro"))) {
    // The timing file's journal ("<journal>.tempos.parcial") goes with the record's, aside.
    if (entry.path().extension() == extension && entry.path().stem().extension() != ".tempos") {
      names.insert(entry.path().filename().string());
    }
  }
  return names;
}

class KilledSessions : public ::testing::Test {
 protected:
  KilledSessions() : tobrin(VANTIRO_APP_DIR) { tobrin.Write("protocolos/kill.txt", kProtocol); }

  // The running session's journal; empty when there is none.
  std::string Journal() const { return tobrin.Journal(); }

  // Waits until the journal holds text; false when it did not in time.
  bool WaitForJournal(const std::string& text) const {
    return tobrin.WaitForJournal(text, seconds(15));
  }

  // Starts the program; when the last one was killed, checks the record recovered from it.
  void StartAndRecover(const std::string& cut) {
    tobrin.Start();
    ASSERT_GE(tobrin.WaitForSetupWindow().count(), 0) << "the setup window did not show";
    if (cut.empty()) return;
    ASSERT_TRUE(tobrin.DismissWarning(milliseconds(10000))) << "no warning listed the recovery";
    const std::set<std::string> now = Named(tobrin, ".txt");
    EXPECT_EQ(now.size(), records.size() + 1) << "one record a kill, and no copy";
    std::vector<std::string> added;
    std::set_difference(now.begin(), now.end(), records.begin(), records.end(),
                        std::back_inserter(added));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(ReadBytes(tobrin.App("registro/" + added[0])), cut) << added[0];
    EXPECT_TRUE(Named(tobrin, ".parcial").empty()) << "the journal outlived its recovery";
    records = now;
  }

  // Drives a session up to point, taking the journal's bytes at each point on the way, and
  // what the record must hold there: the answers as the participant saw them. proven is what the
  // record recovered from a kill at the last point holds beyond the journal's lines. At
  // kAfterAnswer the program is left stopped on the blank page after the answer.
  void DriveTo(Point last, std::string* cuts, std::string* expected) {
    proven.clear();
    tobrin.FillIn("Crianca", "7", "Rui");
    ASSERT_TRUE(tobrin.OpenProtocol("kill.txt")) << "the protocol dialog did not take the file";
    ASSERT_TRUE(tobrin.OpenInstructions(tobrin.App("protocolos/instrucoes.jpg")))
        << "the picture dialog did not take the file";
    ASSERT_TRUE(tobrin.StartSession()) << "the instruction page did not show";
    ASSERT_TRUE(WaitForJournal("Marcardor")) << "no journal with the header";
    cuts[kAfterHeader] = Journal();
    expected[kAfterHeader] = kHeader;
    if (last == kAfterHeader) return;

    tobrin.ClickPage(TobrinDriver::kInstructions);
    ASSERT_TRUE(tobrin.WaitForPage("elo1", 1, seconds(10))) << "the choice page did not show";
    tobrin.ClickPage(TobrinDriver::kPictureA);
    // The 3-s wait has begun once its page shows.
    ASSERT_TRUE(tobrin.WaitForPage("aguarde", 1, seconds(10))) << "the wait did not show";
    cuts[kDuringWait] = Journal();
    expected[kDuringWait] = kHeader;
    if (last == kDuringWait) return;

    // The task's lines are written before its page shows; the numbers are picked at once, while
    // they are still near where every task starts them.
    ASSERT_TRUE(tobrin.WaitForTask(seconds(15))) << "the number task did not start";
    cuts[kDuringTask] = Journal();
    expected[kDuringTask] = kHeader + kTask1;
    if (last == kDuringTask) return;

    ASSERT_TRUE(tobrin.AnswerTask(seconds(15))) << "the task was not answered";
    if (last == kAfterAnswer) {
      // Held where it stands: the blank page, its answer line not yet written (on a slow
      // machine it may be).
      tobrin.Stop();
      cuts[kAfterAnswer] = Journal();
      expected[kAfterAnswer] = kHeader + kTask1 + "(" + Answer(true) + "|" + Answer(false) + ")?";
      // The timing journal proves the answer line the journal lacks.
      if (std::regex_match(cuts[kAfterAnswer], std::regex(kHeader + kTask1))) {
        proven = LastAnswerInTimes(tobrin.App("registro"));
        EXPECT_TRUE(std::regex_match(proven, std::regex(Answer(true) + "|" + Answer(false))))
            << "the timing journal holds no answer: " << proven;
      }
      return;
    }
    const bool right = tobrin.FeedbackShowsRight();
    // A right answer is written as its feedback shows, 3 s before the pause; a wrong one as the
    // pause begins. Either way it stands in the journal once the pause shows.
    ASSERT_TRUE(tobrin.WaitForPage("intercond", 1, seconds(10))) << "the pause did not show";
    cuts[kDuringPause] = Journal();
    expected[kDuringPause] = kHeader + kTask1 + Answer(right);
    if (last == kDuringPause) {
      // The condition ended when its pause began: its summary is fixed.
      proven = Summary(right);
      return;
    }

    ASSERT_TRUE(tobrin.WaitForPage("elo1", 2, seconds(10))) << "the pause did not end";
    tobrin.ClickPage(TobrinDriver::kPictureA);
    ASSERT_TRUE(tobrin.WaitForTask(seconds(15))) << "the second task did not start";
    ASSERT_TRUE(tobrin.AnswerTask(seconds(15))) << "the second task was not answered";
    const bool secondRight = tobrin.FeedbackShowsRight();
    ASSERT_TRUE(tobrin.WaitForPage("fim", 1, seconds(10))) << "the end page did not show";
    cuts[kOnEndPage] = Journal();
    expected[kOnEndPage] = kHeader + kTask1 + Answer(right) + Rest(right, secondRight);
  }

  TobrinDriver tobrin;
  std::set<std::string> records;
  // The lines the record recovered from the last kill holds beyond its journal's, as the timing
  // journal proves them.
  std::string proven;
};

TEST_F(KilledSessions, EachKillLeavesARecordOfEveryLineAppendedBeforeIt) {
  std::string cut;  // what the record recovered from the last killed run must hold
  bool answerProven = false;  // a kill fell between an answer and its line
  for (int point = kAfterHeader; point < kPoints; ++point) {
    SCOPED_TRACE(kPointNames[point]);
    for (int attempt = 1; attempt <= (point == kAfterAnswer ? kAnswerTries : 1); ++attempt) {
      ASSERT_NO_FATAL_FAILURE(StartAndRecover(cut));
      std::string cuts[kPoints], expected[kPoints];
      ASSERT_NO_FATAL_FAILURE(DriveTo(static_cast<Point>(point), cuts, expected));
      EXPECT_TRUE(std::regex_match(cuts[point], std::regex(expected[point]))) << cuts[point];
      cut = cuts[point] + proven;
      tobrin.Kill();
      if (point != kAfterAnswer) break;
      answerProven = !proven.empty();
      if (answerProven) break;
    }
  }
  EXPECT_TRUE(answerProven) << "no kill fell between an answer and its line in " << kAnswerTries
                            << " tries";
  SCOPED_TRACE("closed normally");
  ASSERT_NO_FATAL_FAILURE(StartAndRecover(cut));
  std::string cuts[kPoints], expected[kPoints];
  ASSERT_NO_FATAL_FAILURE(DriveTo(kOnEndPage, cuts, expected));
  ASSERT_TRUE(tobrin.CloseSetupWindow(seconds(10))) << "the program did not end";
  EXPECT_TRUE(Named(tobrin, ".parcial").empty()) << "the journal outlived the saved record";
  const std::set<std::string> now = Named(tobrin, ".txt");
  ASSERT_EQ(now.size(), records.size() + 1);
  std::vector<std::string> added;
  std::set_difference(now.begin(), now.end(), records.begin(), records.end(),
                      std::back_inserter(added));
  ASSERT_EQ(added.size(), 1u);
  const std::string record = ReadBytes(tobrin.App("registro/" + added[0]));
  EXPECT_TRUE(std::regex_match(record, std::regex(expected[kOnEndPage]))) << record;
  for (int point = kAfterHeader; point < kPoints; ++point) {
    EXPECT_TRUE(record.starts_with(cuts[point])) << kPointNames[point] << ":\n" << cuts[point];
    EXPECT_TRUE(std::regex_match(cuts[point], std::regex(expected[point])))
        << kPointNames[point] << ":\n" << cuts[point];
  }
}

// On a machine without an audio output (SDL told to use a driver that does not exist), a journal
// left by an earlier run is recovered before anything else: the setup window shows, the warning
// that lists the recovery comes first, with the record already made, and only then the one
// warning that the sessions go on without sound.
TEST(NoAudioOutput, TheRecoveryComesFirstAndTheSilenceIsToldOnceAfterIt) {
  TobrinDriver tobrin(VANTIRO_APP_DIR);
  const std::string journal =
      "Vantiro 1.0\r\n-----\r\nParticipante: Ana, 9 anos\r\nExperimentador: Rui\r\n";
  tobrin.Write("registro/Ana-20261218-101010-4242.parcial", journal);
  {
    // The program takes the environment of the moment it starts.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const std::optional<std::string> before =
        driver == nullptr ? std::nullopt : std::optional<std::string>(driver);
    ::setenv("SDL_AUDIODRIVER", "nenhum", 1);
    tobrin.Start();
    if (before) {
      ::setenv("SDL_AUDIODRIVER", before->c_str(), 1);
    } else {
      ::unsetenv("SDL_AUDIODRIVER");
    }
  }
  ASSERT_GE(tobrin.WaitForSetupWindow().count(), 0)
      << "the setup window did not show: a box held it back";
  ASSERT_TRUE(tobrin.DismissWarning(milliseconds(10000)))
      << "no warning listed the recovery" << (tobrin.Running() ? "" : "; the program ended")
      << "; records " << Named(tobrin, ".txt").size() << ", journals "
      << Named(tobrin, ".parcial").size();
  const std::set<std::string> records = Named(tobrin, ".txt");
  ASSERT_EQ(records.size(), 1u) << "the recovery had not made its record";
  EXPECT_EQ(ReadBytes(tobrin.App("registro/" + *records.begin())), journal);
  EXPECT_TRUE(tobrin.DismissWarning(milliseconds(10000))) << "no warning told the silence";
  EXPECT_FALSE(tobrin.DismissWarning(milliseconds(1000))) << "a third warning";
  EXPECT_TRUE(tobrin.CloseSetupWindow(seconds(10))) << "the program did not end";
}

}  // namespace
}  // namespace vantiro
