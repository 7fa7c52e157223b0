// RunCheck on real files: the exit status, a file that cannot be read, several files in turn.
#include "check/check_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "files/system_path.h"
#include "temp_folder.h"

namespace vantiro::cli {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

// The two-block example protocol: no finding.
const std::string kClean =
    "---tentativa 1\r\nsim\r\nsim\r\n5\r\n10\r\n10\r\nnao\r\nnao\r\n"
    "---tentativa 2\r\nsim\r\nnao\r\n5\r\n5\r\n8\r\nsim\r\nsim\r\n";

// Keeping the two streams apart lets a test prove on which of them a message was written. The
// starting -1 is neither 0 nor 1, the two statuses expected here, so it cannot pass for a result.
struct Trun {
  int status = -1;
  std::string out;
  std::string err;
};

// Calls RunCheck directly with string streams, so the tests start no process. The paths go in as
// given, which is why the tests can build the expected messages from the same strings.
Trun Check(const std::vector<std::string>& paths) {
  std::ostringstream out;
  std::ostringstream err;
  Trun run;
  run.status = RunCheck(paths, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

TEST(CheckCommand, CleanFileExitsZero) {
  TempFolder folder;
  const std::string path = (folder / "limpo.txt").string();
  WriteBytes(path, kClean);
  const Trun run = Check({path});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, path + ": condição 1: tentativa 1\n" + path +
                         ":16: pausa de 8 s antes da tentativa 2\n" + path +
                         ": condição 2: tentativa 2\n" + path +
                         ": 2 blocos (o tobrin executa 2, o lusket conta 2), 2 condições, "
                         "duração mínima de 24 s: nenhum erro, nenhum aviso\n");
}

// A design of 45 free trials in each of two conditions: trials 45 and 46 make one pair, so the
// first adjustment of condition 2 depends on the last choice of condition 1.
TEST(CheckCommand, APairAcrossTwoConditionsNamesBothTrials) {
  TempFolder folder;
  const std::string path = (folder / "duas.txt").string();
  std::string text;
  for (int n = 1; n <= 90; ++n) {
    text += "---tentativa " + std::to_string(n) + "\r\nsim\r\nsim\r\n5\r\n10\r\n10\r\n" +
            (n == 46 ? "sim" : "nao") + "\r\n" + (n == 46 ? "sim" : "nao") + "\r\n";
  }
  WriteBytes(path, text);
  const Trun run = Check({path});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find(path + ":368: aviso: as tentativas 45 e 46 formam um par de escolhas "
                                "livres, mas a condição 1 termina e o ajuste é zerado (resetat) "
                                "antes da tentativa 46"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("nenhum erro, 1 aviso\n"), std::string::npos) << run.out;
}

TEST(CheckCommand, AWarningAloneExitsOne) {
  TempFolder folder;
  const std::string path = (folder / "aviso.txt").string();
  WriteBytes(path, kClean.substr(0, kClean.size() - 5));  // 15 lines: the last flag missing
  const Trun run = Check({path});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find(path + ":9: aviso: "), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find(": erro: "), std::string::npos) << run.out;
}

TEST(CheckCommand, AnErrorExitsOne) {
  TempFolder folder;
  const std::string path = (folder / "erro.txt").string();
  WriteBytes(path, kClean + "\r\n");
  const Trun run = Check({path});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find(path + ":17: erro: "), std::string::npos) << run.out;
}

TEST(CheckCommand, UnreadableFileIsToldOnErrAndCounts) {
  TempFolder folder;
  const std::string missing = (folder / "nao-existe.txt").string();
  const Trun run = Check({missing});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  // The path stands twice: once as the file being told of, once inside the message of the failed
  // opening.
  EXPECT_EQ(run.err, "vantiro: " + missing + ": Cannot open file " + missing + "\n");
}

TEST(CheckCommand, AFolderIsAFileThatCannotBeRead) {
  TempFolder folder;
  // As people read it on this system.
  const std::string path = ShownPath(folder.Base());
  const Trun run = Check({path});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vantiro: " + path + ": Cannot open file " + path + "\n");
}

TEST(CheckCommand, SeveralFilesAreCheckedInTurnAndAnUnreadableOneDoesNotStopTheOthers) {
  TempFolder folder;
  const std::string clean = (folder / "a.txt").string();
  const std::string missing = (folder / "b.txt").string();
  const std::string record = (folder / "c.txt").string();
  WriteBytes(clean, kClean);
  WriteBytes(record, "Vantiro 1.0\r\nParticipante: Ana\r\n");

  // The missing file stands in the middle, so the finding for the third file proves that the loop
  // goes on after a failure.
  const Trun run = Check({clean, missing, record});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vantiro: " + missing + ": Cannot open file " + missing + "\n");
  const std::size_t cleanSummary = run.out.find(clean + ": 2 blocos");
  const std::size_t recordFinding = run.out.find(record + ":1: erro: ");
  // Both positions must be real before they are compared: npos is the largest size_t, so a missing
  // record finding would still pass the "less than" below.
  ASSERT_NE(cleanSummary, std::string::npos) << run.out;
  ASSERT_NE(recordFinding, std::string::npos) << run.out;
  EXPECT_LT(cleanSummary, recordFinding);
  EXPECT_NE(run.out.find(record + ": não é um protocolo: 1 erro, nenhum aviso\n"),
            std::string::npos);
}

TEST(CheckCommand, SeveralCleanFilesExitZero) {
  TempFolder folder;
  const std::string a = (folder / "a.txt").string();
  const std::string b = (folder / "b.txt").string();
  WriteBytes(a, kClean);
  WriteBytes(b, kClean);
  EXPECT_EQ(Check({a, b}).status, 0);
}

// An empty list is accepted and gives the status of a clean run.
TEST(CheckCommand, NoFileIsNoFinding) { EXPECT_EQ(Check({}).status, 0); }

TEST(CheckCommand, BinaryFileIsOneErrorAndNoCrash) {
  TempFolder folder;
  const std::string path = (folder / "foto.jpg").string();
  std::string bytes;
  // 37 is odd, so i * 37 runs through all 256 byte values every 256 steps, 16 times in all. NUL
  // comes first, at i = 0, and stray CR and LF bytes are among the rest.
  for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 37) & 0xFF);
  WriteBytes(path, bytes);
  const Trun run = Check({path});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("bytes NUL"), std::string::npos);
  EXPECT_NE(run.out.find(path + ": não é um protocolo: 1 erro, nenhum aviso\n"), std::string::npos);
}

// A session's journal, whole or cut in the middle of a line, is a record file, not a protocol.
TEST(CheckCommand, AJournalIsARecordFile) {
  TempFolder folder;
  const std::string journal = (folder / "Ana-20261216-095024-4242.parcial").string();
  // The text stops inside a word and has no final break. Its first line is whole, and that is
  // enough to recognise a record.
  WriteBytes(journal, "Vantiro 1.0\r\nParticipante: Ana, 7 anos\r\nExperimentad");
  const Trun run = Check({journal});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find(journal + ":1: erro: é um registro de sessão do tobrin"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(journal + ": não é um protocolo"), std::string::npos) << run.out;
}


}  // namespace
}  // namespace vantiro::cli
