// Recovery of the journals a run left behind: each free journal becomes a record by the record's
// own rule, holding exactly its complete lines, and its timing journal the timing file of the
// same stem and number; a journal a running program holds, one that cannot be kept and one
// already kept are each treated as such.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <filesystem>
#include <map>

#include "record/record_lines.h"
#include "session_files/recovery.h"
#include "session_files/session_files.h"
#include "session_files/session_names.h"
#include "support/scripted_random.h"
#include "support/session_fixture.h"
#include "support/step_clock.h"
#include "temp_folder.h"
#include "support/watched_files.h"
#include "timing_file/timing_recorder.h"
#include "timing_file/timing_rows.h"

namespace vantiro {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WatchedFiles;
using testing::WriteBytes;
using Kind = JournalOutcome::Kind;
using Refusal = JournalOutcome::Refusal;

const std::string kHeader1 =
    "Vantiro 1.0\r\nParticipante: P01, 9 anos\r\nExperimentador: E02\r\n"
    "Sess\xE3o realizada em 14/03/2011, 10:05:31\r\nProtocolo: treino.txt\r\n"
    "Instru\xE7\xF5" "es: instrucoes.jpg\r\nMarcardor de pontos vis\xEDvel.\r\n";
const std::string kTrial = "-----\r\nTentativa 1\r\nEscolha: FIXO\r\nAtraso: 10\r\nSoma: 9\r\n";

// One recovery: the journals and records in the folder before, the numbers drawn, and what the
// folder and the outcomes hold after.
struct RecoveryCase {
  const char* label;
  std::map<std::string, std::string> before;  // registro/'s files and their bytes
  std::vector<std::int32_t> draws;
  std::map<std::string, std::string> after;
  std::vector<std::pair<Kind, std::string>> outcomes;  // kind and journal, in name order
  std::vector<std::string> kept;                       // each outcome's file kept, "" for none
};

class Recovery : public ::testing::TestWithParam<RecoveryCase> {};

std::map<std::string, std::string> Contents(const TempFolder& dir) {
  std::map<std::string, std::string> files;
  for (const std::string& name : dir.Names("registro")) {
    files[name] = ReadBytes(dir / "registro" / name);
  }
  return files;
}

TEST_P(Recovery, KeepsEachJournalsCompleteLinesInARecord) {
  const RecoveryCase& c = GetParam();
  TempFolder dir;
  std::filesystem::create_directory(dir / "registro");
  for (const auto& [name, bytes] : c.before) WriteBytes(dir / "registro" / name, bytes);
  WatchedFiles files;
  testing::ScriptedRandom random;
  random.Push(c.draws);
  const std::vector<JournalOutcome> outcomes = RecoverRecordJournals(files, dir.Base(), random);
  EXPECT_EQ(Contents(dir), c.after);
  std::vector<std::pair<Kind, std::string>> seen;
  std::vector<std::string> kept;
  for (const JournalOutcome& outcome : outcomes) {
    seen.emplace_back(outcome.kind, outcome.journal);
    kept.push_back(outcome.kept.empty() ? "" : std::filesystem::path(outcome.kept).filename().string());
    EXPECT_EQ(outcome.removeError, 0);
  }
  EXPECT_EQ(seen, c.outcomes);
  EXPECT_EQ(kept, c.kept);
  EXPECT_EQ(random.Left(), 0u);
}

const std::string kJ1 = "P01-20110314-100531-4242.parcial";
const std::string kJ2 = "Bia-20110314-110000-4300.parcial";
const std::string kJ3 = "Caio-20110314-120000-4400.parcial";
const std::string kJSilva = "Silva, Ana_2-20110314-100531-4242.parcial";
const std::string kJBob = "Bob-20110314-100531-4242.parcial";
const std::string kSilva = "Vantiro 1.0\r\nParticipante: Silva, Ana/2, 7 anos\r\n";
// A real journal's lines whose ends were turned into LF alone.
const std::string kLfOnly = "Vantiro 1.0\nParticipante: Caio, 6 anos\n";
const std::string kT1 = "P01-20110314-100531-4242.tempos.parcial";
const std::string kRows =
    "sessao,tentativa,evento,t_ms,fonte,detalhe\r\n1,,inicio_sessao,0.000,programa,\r\n"
    "1,1,escolha,812.250,x11,FIXO;livre\r\n";
// An error row cut short inside its quoted text, which holds a line break of its own.
const std::string kCutRow = "1,1,erro,900.000,programa,\"N\xC3\xA3o foi\r\npos";

INSTANTIATE_TEST_SUITE_P(
    Cases, Recovery,
    ::testing::Values(
        RecoveryCase{"TwoJournals",
                     {{kJ1, kHeader1 + kTrial}, {kJ2, "Vantiro 1.0\r\nParticipante: Bia, 8 anos\r\n"}},
                     {5, 417},
                     {{"Bia5.txt", "Vantiro 1.0\r\nParticipante: Bia, 8 anos\r\n"},
                      {"P01417.txt", kHeader1 + kTrial}},
                     {{Kind::kRecovered, kJ2}, {Kind::kRecovered, kJ1}},
                     {"Bia5.txt", "P01417.txt"}},
        RecoveryCase{"CutLastLineIsDropped",
                     {{kJ1, kHeader1 + kTrial + "Escolheu 4 e"}},
                     {417},
                     {{"P01417.txt", kHeader1 + kTrial}},
                     {{Kind::kRecovered, kJ1}},
                     {"P01417.txt"}},
        RecoveryCase{"CutLineEndIsDropped",
                     {{kJ1, kHeader1 + "-----\r"}},
                     {417},
                     {{"P01417.txt", kHeader1}},
                     {{Kind::kRecovered, kJ1}},
                     {"P01417.txt"}},
        // 417 is taken: the next number is drawn among the 998 left (the 3rd of them is 2).
        RecoveryCase{"NameTakenDrawsAnother",
                     {{kJ1, kHeader1}, {"P01417.txt", "another session\r\n"}},
                     {417, 2},
                     {{"P01417.txt", "another session\r\n"}, {"P012.txt", kHeader1}},
                     {{Kind::kRecovered, kJ1}},
                     {"P012.txt"}},
        // The record was saved but the journal outlived it: no second record.
        RecoveryCase{"AlreadySavedIsNotSavedTwice",
                     {{kJ1, kHeader1 + kTrial}, {"P01123.txt", kHeader1 + kTrial}},
                     {},
                     {{"P01123.txt", kHeader1 + kTrial}},
                     {{Kind::kAlreadyKept, kJ1}},
                     {"P01123.txt"}},
        // A record of another participant with the same bytes is no copy of this one.
        RecoveryCase{"SameBytesUnderAnotherNameAreNotACopy",
                     {{kJ1, kHeader1}, {"P0123.txt", "x\r\n"}, {"Q01123.txt", kHeader1}},
                     {417},
                     {{"P0123.txt", "x\r\n"}, {"Q01123.txt", kHeader1}, {"P01417.txt", kHeader1}},
                     {{Kind::kRecovered, kJ1}},
                     {"P01417.txt"}},
        // Named after the participant of the last header, as the close names it.
        RecoveryCase{"NamedAfterTheLastHeader",
                     {{kJ1, kHeader1 + "Participante: Bia/2, 7 anos\r\n"}},
                     {9},
                     {{"Bia_29.txt", kHeader1 + "Participante: Bia/2, 7 anos\r\n"}},
                     {{Kind::kRecovered, kJ1}},
                     {"Bia_29.txt"}},
        // The name holds ", ": the journal, named after it at the start, tells it from the age.
        RecoveryCase{"ANameWithACommaIsToldApartByTheJournalsName",
                     {{kJSilva, kSilva}},
                     {9},
                     {{"Silva, Ana_29.txt", kSilva}},
                     {{Kind::kRecovered, kJSilva}},
                     {"Silva, Ana_29.txt"}},
        // So does an age that holds ", ".
        RecoveryCase{"AnAgeWithACommaStaysOutOfTheName",
                     {{kJBob, "Vantiro 1.0\r\nParticipante: Bob, 7, 8 anos\r\n"}},
                     {628},
                     {{"Bob628.txt", "Vantiro 1.0\r\nParticipante: Bob, 7, 8 anos\r\n"}},
                     {{Kind::kRecovered, kJBob}},
                     {"Bob628.txt"}},
        // The line cannot tell name and age apart, nor the journal: the journal's own name holds.
        RecoveryCase{"AnUndecidableLineKeepsTheJournalsName",
                     {{kJ1, kHeader1 + "Participante: Bob, 7, 8 anos\r\n"}},
                     {3},
                     {{"P013.txt", kHeader1 + "Participante: Bob, 7, 8 anos\r\n"}},
                     {{Kind::kRecovered, kJ1}},
                     {"P013.txt"}},
        RecoveryCase{"WithoutAHeaderNamedAfterTheJournal",
                     {{kJ1, "Vantiro 1.0\r\n"}},
                     {0},
                     {{"P010.txt", "Vantiro 1.0\r\n"}},
                     {{Kind::kRecovered, kJ1}},
                     {"P010.txt"}},
        // Nothing could be made of them: they stay, and are listed.
        RecoveryCase{"NoCompleteLineStaysAndIsListed",
                     {{kJ1, "Vantiro"}, {kJ2, ""}, {kJ3, kLfOnly}},
                     {},
                     {{kJ1, "Vantiro"}, {kJ2, ""}, {kJ3, kLfOnly}},
                     {{Kind::kIncomplete, kJ2}, {Kind::kIncomplete, kJ3}, {Kind::kIncomplete, kJ1}},
                     {"", "", ""}},
        RecoveryCase{"LoneTimingJournalWithNoCompleteRowStaysAndIsListed",
                     {{kT1, "sessao,tentativa,evento,t_ms,fonte,detalhe\n1,,inicio"}},
                     {},
                     {{kT1, "sessao,tentativa,evento,t_ms,fonte,detalhe\n1,,inicio"}},
                     {{Kind::kIncomplete, kT1}},
                     {""}},
        // Beside its record journal, it stays when its record is made, to be listed alone.
        RecoveryCase{"TimingJournalWithNoCompleteRowStaysWhenItsRecordIsMade",
                     {{kJ1, kHeader1}, {kT1, "1,1,erro,900.000,programa,\"x\r\n"}},
                     {417},
                     {{"P01417.txt", kHeader1}, {kT1, "1,1,erro,900.000,programa,\"x\r\n"}},
                     {{Kind::kRecovered, kJ1}, {Kind::kIncomplete, kT1}},
                     {"P01417.txt", ""}},
        RecoveryCase{"TimingJournalKeptBesideItsRecordUnderTheSameNumber",
                     {{kJ1, kHeader1 + kTrial}, {kT1, kRows}},
                     {417},
                     {{"P01417.txt", kHeader1 + kTrial}, {"P01417.tempos.csv", kRows}},
                     {{Kind::kRecovered, kJ1}},
                     {"P01417.txt"}},
        // 417's timing name is taken though its record name is free: both move to another.
        RecoveryCase{"TakenTimingNameDrawsAnotherNumberForBoth",
                     {{kJ1, kHeader1}, {kT1, kRows}, {"P01417.tempos.csv", "x\r\n"}},
                     {417, 2},
                     {{"P01417.tempos.csv", "x\r\n"}, {"P012.txt", kHeader1},
                      {"P012.tempos.csv", kRows}},
                     {{Kind::kRecovered, kJ1}},
                     {"P012.txt"}},
        RecoveryCase{"TimingRowCutInsideItsQuotesIsDropped",
                     {{kJ1, kHeader1}, {kT1, kRows + kCutRow}},
                     {417},
                     {{"P01417.txt", kHeader1}, {"P01417.tempos.csv", kRows}},
                     {{Kind::kRecovered, kJ1}},
                     {"P01417.txt"}},
        RecoveryCase{"EmptyTimingJournalGoesWithItsRecord",
                     {{kJ1, kHeader1}, {kT1, ""}},
                     {417},
                     {{"P01417.txt", kHeader1}},
                     {{Kind::kRecovered, kJ1}},
                     {"P01417.txt"}},
        RecoveryCase{"AlreadySavedPairIsNotSavedTwice",
                     {{kJ1, kHeader1}, {kT1, kRows}, {"P01123.txt", kHeader1},
                      {"P01123.tempos.csv", kRows}},
                     {},
                     {{"P01123.txt", kHeader1}, {"P01123.tempos.csv", kRows}},
                     {{Kind::kAlreadyKept, kJ1}},
                     {"P01123.txt"}},
        RecoveryCase{"AlreadySavedRecordGetsItsMissingTimingFile",
                     {{kJ1, kHeader1}, {kT1, kRows}, {"P01123.txt", kHeader1}},
                     {},
                     {{"P01123.txt", kHeader1}, {"P01123.tempos.csv", kRows}},
                     {{Kind::kAlreadyKept, kJ1}},
                     {"P01123.txt"}},
        // The saved record's timing name holds other rows: the journal's rows are kept apart.
        RecoveryCase{"AlreadySavedRecordWithOtherTimesKeepsTheRowsApart",
                     {{kJ1, kHeader1}, {kT1, kRows}, {"P01123.txt", kHeader1},
                      {"P01123.tempos.csv", "x\r\n"}},
                     {7},
                     {{"P01123.txt", kHeader1}, {"P01123.tempos.csv", "x\r\n"},
                      {"P017.tempos.csv", kRows}},
                     {{Kind::kAlreadyKept, kJ1}, {Kind::kRecovered, kT1}},
                     {"P01123.txt", "P017.tempos.csv"}},
        // A timing journal whose record journal is gone is kept alone, under a number no record
        // of that name has (7 is taken by a record; the 4th of the 998 left is 3).
        RecoveryCase{"LoneTimingJournalTakesANumberNoRecordHas",
                     {{kT1, kRows + kCutRow}, {"P017.txt", kHeader1}},
                     {7, 3},
                     {{"P017.txt", kHeader1}, {"P013.tempos.csv", kRows}},
                     {{Kind::kRecovered, kT1}},
                     {"P013.tempos.csv"}},
        RecoveryCase{"LoneTimingJournalAlreadySavedIsNotSavedTwice",
                     {{kT1, kRows}, {"P01123.txt", kHeader1}, {"P01123.tempos.csv", kRows}},
                     {},
                     {{"P01123.txt", kHeader1}, {"P01123.tempos.csv", kRows}},
                     {{Kind::kAlreadyKept, kT1}},
                     {"P01123.tempos.csv"}},
        RecoveryCase{"OtherFilesAreNotJournals",
                     {{"P01417.txt", kHeader1}, {"notas.parcial.txt", "x\r\n"}},
                     {},
                     {{"P01417.txt", kHeader1}, {"notas.parcial.txt", "x\r\n"}},
                     {},
                     {}}),
    [](const auto& info) { return std::string(info.param.label); });

class RecoveryFailures : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(dir / "registro");
    WriteBytes(dir / "registro" / kJ1, kHeader1);
  }
  std::vector<JournalOutcome> Recover() { return RecoverRecordJournals(files, dir.Base(), random); }
  // The files made and removed, and the folder made durable, in the order of the calls.
  std::vector<std::string> WritesAndRemovals() const {
    std::vector<std::string> order;
    for (const std::string& call : files.Names()) {
      if (call.rfind("writenew", 0) == 0 || call.rfind("unlink", 0) == 0 ||
          call.rfind("syncfolder", 0) == 0) {
        order.push_back(call);
      }
    }
    return order;
  }
  // The journal opened apart and locked, as a running program holds its own; -1 when it cannot be.
  int Held(const std::string& name) {
    int fd = -1;
    EXPECT_EQ(SystemFiles().OpenForReading(dir.Path("registro/" + name), &fd), 0) << name;
    EXPECT_EQ(SystemFiles().TryLock(fd), 0) << name;
    return fd;
  }

  TempFolder dir;
  WatchedFiles files;
  testing::ScriptedRandom random;
};

TEST_F(RecoveryFailures, AReadOnlyFolderKeepsTheJournalAndSaysWhy) {
  files.Fail("writenew", EROFS);
  random.Push({417});
  const std::vector<JournalOutcome> outcomes = Recover();
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].kind, Kind::kNotKept);
  EXPECT_EQ(outcomes[0].journal, kJ1);
  EXPECT_EQ(outcomes[0].failure, "Cannot create file " + dir.Base() + "registro/P01417.txt");
  EXPECT_THAT(dir.Names("registro"), ElementsAre(kJ1));
  EXPECT_EQ(ReadBytes(dir / "registro" / kJ1), kHeader1);
}

TEST_F(RecoveryFailures, AnUnreadableJournalIsKeptAndNamed) {
  files.Fail("open", EACCES);
  const std::vector<JournalOutcome> outcomes = Recover();
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].kind, Kind::kUnreadable);
  EXPECT_EQ(outcomes[0].error, EACCES);
  EXPECT_THAT(dir.Names("registro"), ElementsAre(kJ1));
}

TEST_F(RecoveryFailures, AJournalThatCannotBeRemovedIsReportedWithItsRecord) {
  files.Fail("unlink", EROFS);
  random.Push({417});
  const std::vector<JournalOutcome> outcomes = Recover();
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].kind, Kind::kRecovered);
  EXPECT_EQ(outcomes[0].removeError, EROFS);
  // At the next start the record is found, and no copy is made.
  files.Fail("unlink", 0);
  const std::vector<JournalOutcome> again = Recover();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].kind, Kind::kAlreadyKept);
  EXPECT_THAT(dir.Names("registro"), ElementsAre("P01417.txt"));
}

TEST_F(RecoveryFailures, AJournalHeldByARunningProgramIsLeftAloneAndTheOthersRecovered) {
  WriteBytes(dir / "registro" / kJ2, "Vantiro 1.0\r\n");
  // Held as a running program holds it: opened apart and locked.
  const int held = Held(kJ1);
  random.Push({5});
  const std::vector<JournalOutcome> outcomes = Recover();
  SystemFiles().Close(held);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].journal, kJ2);
  EXPECT_THAT(dir.Names("registro"), ElementsAre("Bia5.txt", kJ1));
  EXPECT_EQ(ReadBytes(dir / "registro" / kJ1), kHeader1);
}

TEST_F(RecoveryFailures, ATimingJournalStaysWithItsRecordJournalWhenTheRecordCannotBeKept) {
  WriteBytes(dir / "registro" / kT1, kRows);
  files.Fail("writenew", EROFS);
  random.Push({417});
  const std::vector<JournalOutcome> outcomes = Recover();
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].kind, Kind::kNotKept);
  EXPECT_EQ(outcomes[0].failure, "Cannot create file " + dir.Base() + "registro/P01417.txt");
  EXPECT_THAT(dir.Names("registro"), ElementsAre(kJ1, kT1));
  EXPECT_EQ(ReadBytes(dir / "registro" / kT1), kRows);
}

TEST_F(RecoveryFailures, ATimingJournalHeldByARunningProgramIsLeftAloneWithItsRecordJournal) {
  WriteBytes(dir / "registro" / kT1, kRows);
  const int held = Held(kJ1);
  const int heldTiming = Held(kT1);
  const std::vector<JournalOutcome> outcomes = Recover();
  SystemFiles().Close(held);
  SystemFiles().Close(heldTiming);
  EXPECT_THAT(outcomes, IsEmpty());
  EXPECT_THAT(dir.Names("registro"), ElementsAre(kJ1, kT1));
}

TEST_F(RecoveryFailures, BothFilesAreDurableBeforeEitherJournalIsRemoved) {
  WriteBytes(dir / "registro" / kT1, kRows);
  random.Push({417});
  Recover();
  EXPECT_THAT(WritesAndRemovals(),
              ElementsAre("writenew P01417.txt", "writenew P01417.tempos.csv", "unlink " + kT1,
                          "unlink " + kJ1, "syncfolder registro"));
}

TEST_F(RecoveryFailures, TheRecordIsDurableBeforeTheJournalIsRemoved) {
  random.Push({417});
  Recover();
  EXPECT_THAT(WritesAndRemovals(),
              ElementsAre("writenew P01417.txt", "unlink " + kJ1, "syncfolder registro"));
}

// Files planted in the record folder under a journal's name, as anyone who may write in a shared
// folder can: none is read or removed, nothing is made of them, and each is listed with the
// reason. What a planted link leads to stays as it was.
struct PlantedCase {
  const char* label;
  std::string name;                      // the planted file's name in registro/
  enum { kLinkToFile, kFolder, kPipe, kAnotherUsers } what;
  Refusal refusal;
  friend void PrintTo(const PlantedCase& c, std::ostream* os) { *os << c.label; }
};

class Planted : public ::testing::TestWithParam<PlantedCase> {};

TEST_P(Planted, IsNeitherReadNorRemovedAndIsListedWithTheReason) {
  const PlantedCase& c = GetParam();
  TempFolder dir;
  std::filesystem::create_directory(dir / "registro");
  std::filesystem::create_directory(dir / "privado");
  const std::string secret = kHeader1 + kTrial;
  WriteBytes(dir / "privado" / "segredo.txt", secret);
  const std::filesystem::path planted = dir / "registro" / c.name;
  WatchedFiles files;
  switch (c.what) {
#ifndef _WIN32
    case PlantedCase::kLinkToFile:
      std::filesystem::create_symlink(dir / "privado" / "segredo.txt", planted);
      break;
    case PlantedCase::kPipe:
      ASSERT_EQ(::mkfifo(planted.c_str(), 0644), 0);
      break;
#endif
    case PlantedCase::kFolder:
      std::filesystem::create_directory(planted);
      break;
    case PlantedCase::kAnotherUsers:
      WriteBytes(planted, secret);
      files.OwnedByAnother(c.name);
      break;
  }
  testing::ScriptedRandom random;
  random.Push({417});
  const std::vector<JournalOutcome> outcomes = RecoverRecordJournals(files, dir.Base(), random);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].kind, Kind::kRefused);
  EXPECT_EQ(outcomes[0].refusal, c.refusal);
  EXPECT_EQ(outcomes[0].journal, c.name);
  EXPECT_THAT(dir.Names("registro"), ElementsAre(c.name));
  EXPECT_EQ(ReadBytes(dir / "privado" / "segredo.txt"), secret);
  for (const std::string& call : files.Names()) {
    EXPECT_NE(call, "read " + c.name) << "the planted file was read";
    EXPECT_NE(call.rfind("writenew", 0), 0u) << call;
  }
}

// Links and pipes in folders are POSIX's (a link takes an administrator's rights on Windows, and
// Windows has no pipes in folders): those cases are Linux's.
const PlantedCase kPlantedCases[] = {
#ifndef _WIN32
    {"LinkToAFile", kJ1, PlantedCase::kLinkToFile, Refusal::kLink},
    {"TimingJournalAloneLinkToAFile", kT1, PlantedCase::kLinkToFile, Refusal::kLink},
    {"Pipe", kJ1, PlantedCase::kPipe, Refusal::kNotRegular},
#endif
    {"Folder", kJ1, PlantedCase::kFolder, Refusal::kNotRegular},
    {"AnotherUsersFile", kJ1, PlantedCase::kAnotherUsers, Refusal::kNotOwned},
    {"AnotherUsersTimingJournalAlone", kT1, PlantedCase::kAnotherUsers, Refusal::kNotOwned},
};

INSTANTIATE_TEST_SUITE_P(Cases, Planted, ::testing::ValuesIn(kPlantedCases),
                         [](const auto& info) { return std::string(info.param.label); });

#ifndef _WIN32
// Giving a file to another user, and making a link, are POSIX's here.
// The system's own word on a file's owner: a journal that belongs to another user is not read.
// Giving a file away takes the administrator's rights.
TEST(PlantedByAnotherUser, TheSystemsFilesTellItsOwnerAndItIsNotRead) {
  ASSERT_EQ(::geteuid(), 0) << "giving a file to another user takes the administrator's rights: "
                               "run the suite as root, as ./scripts/test does";
  TempFolder dir;
  std::filesystem::create_directory(dir / "registro");
  const std::filesystem::path planted = dir / "registro" / kJ1;
  WriteBytes(planted, kHeader1);
  ASSERT_EQ(::chown(planted.c_str(), 65534, 65534), 0);
  testing::ScriptedRandom random;
  const std::vector<JournalOutcome> outcomes =
      RecoverRecordJournals(SystemFiles(), dir.Base(), random);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].kind, Kind::kRefused);
  EXPECT_EQ(outcomes[0].refusal, Refusal::kNotOwned);
  EXPECT_THAT(dir.Names("registro"), ElementsAre(kJ1));
}
#endif  // _WIN32

#ifndef _WIN32
// Giving a file to another user, and making a link, are POSIX's here.
// A record with the journal's very bytes planted by another user is no sign that the session was
// saved: the journal is turned into a record of the user's own.
TEST(PlantedByAnotherUser, ACopyOfTheJournalDoesNotStandForItsRecord) {
  ASSERT_EQ(::geteuid(), 0) << "giving a file to another user takes the administrator's rights: "
                               "run the suite as root, as ./scripts/test does";
  TempFolder dir;
  std::filesystem::create_directory(dir / "registro");
  WriteBytes(dir / "registro" / kJ1, kHeader1 + kTrial);
  const std::filesystem::path planted = dir / "registro" / "P01123.txt";
  WriteBytes(planted, kHeader1 + kTrial);
  ASSERT_EQ(::chown(planted.c_str(), 65534, 65534), 0);
  testing::ScriptedRandom random;
  random.Push({417});
  const std::vector<JournalOutcome> outcomes =
      RecoverRecordJournals(SystemFiles(), dir.Base(), random);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].kind, Kind::kRecovered);
  EXPECT_THAT(dir.Names("registro"), ElementsAre("P01123.txt", "P01417.txt"));
  EXPECT_EQ(ReadBytes(dir / "registro" / "P01417.txt"), kHeader1 + kTrial);
}
#endif  // _WIN32

#ifndef _WIN32
// Giving a file to another user, and making a link, are POSIX's here.
// A link planted as the timing journal beside a real record journal: the record is made alone,
// and the link is left and listed.
TEST(PlantedTimingJournal, BesideARecordJournalIsLeftAndListed) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "registro");
  WriteBytes(dir / "segredo.csv", kRows);
  WriteBytes(dir / "registro" / kJ1, kHeader1);
  std::filesystem::create_symlink(dir / "segredo.csv", dir / "registro" / kT1);
  WatchedFiles files;
  testing::ScriptedRandom random;
  random.Push({417});
  const std::vector<JournalOutcome> outcomes = RecoverRecordJournals(files, dir.Base(), random);
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes[0].kind, Kind::kRecovered);
  EXPECT_EQ(outcomes[1].kind, Kind::kRefused);
  EXPECT_EQ(outcomes[1].journal, kT1);
  EXPECT_THAT(dir.Names("registro"), ElementsAre(kT1, "P01417.txt"));
  EXPECT_EQ(ReadBytes(dir / "registro" / "P01417.txt"), kHeader1);
  EXPECT_EQ(ReadBytes(dir / "segredo.csv"), kRows);
}
#endif  // _WIN32

// A session killed in its second trial, after the protocol was edited during its first: the
// timing file recovered from its journal keeps each block the session put in force, as it put it
// in force; a bloco row the kill cut short is left out whole.
class RecoveredTimingFile : public testing::SessionTest {};

TEST_F(RecoveredTimingFile, OfAKilledSessionKeepsEveryBlockPutInForceAsItRan) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "registro");
  WatchedFiles files;
  testing::StepClock mono;
  Ttiminglog log;
  Ttimingrecorder recorder{log, mono};
  seq.AddEvents(&recorder);
  const std::string block1 = "---tentativa 1\r\nsim\r\nsim\r\n1\r\n1\r\n1\r\nnao\r\nnao";
  store.Assign(block1 + "\r\n---tentativa 2\r\nsim\r\nsim\r\n1\r\n1\r\n1\r\nnao\r\nnao\r\n");
  std::string timingJournal;
  {
    Tsessionfiles session(files, dir.Base(), record, log);
    ASSERT_EQ(session.Start("P01").timing, 0);
    record.AddLine(recordlines::Participant("P01", "9"));
    recorder.StartSession({});
    seq.StartTrials();
    // Block 2's base delay becomes 6 during trial 1.
    store.Assign(block1 + "\r\n---tentativa 2\r\nsim\r\nsim\r\n1\r\n1\r\n6\r\nnao\r\nnao\r\n");
    PlayTrial(1);
    ChooseAndStartTask(1);
    ASSERT_NE(session.timingJournal(), nullptr);
    timingJournal = session.timingJournal()->path();
  }  // killed: the journals stay
  WriteBytes(timingJournal,
             ReadBytes(timingJournal) + "1,3,bloco,9.000,programa,\"---tentativa 3\r\nsim");

  Tsessionrecord nextRecord;
  Ttiminglog nextLog;
  Tsessionfiles next(files, dir.Base(), nextRecord, nextLog);
  testing::ScriptedRandom draws;
  draws.Push({417});
  ASSERT_EQ(next.Recover(draws).size(), 1u);
  std::vector<std::string> blocks;
  for (const Ttimingrow& row :
       ReadTimingRows(ReadBytes(dir / "registro" / "P01417.tempos.csv"))) {
    if (row.event == "bloco") blocks.push_back(row.trial + ":" + row.detail);
  }
  EXPECT_THAT(blocks,
              ElementsAre("1:" + block1,
                          "2:---tentativa 2\r\nsim\r\nsim\r\n1\r\n1\r\n6\r\nnao\r\nnao"));
}

TEST(CompleteLines, EndAtTheLastLineBreak) {
  EXPECT_EQ(CompleteLines("a\r\nb\r\nc"), "a\r\nb\r\n");
  EXPECT_EQ(CompleteLines("a\r\nb\r"), "a\r\n");
  EXPECT_EQ(CompleteLines("a\nb"), "");
  EXPECT_EQ(CompleteLines(""), "");
}

}  // namespace
}  // namespace vantiro
