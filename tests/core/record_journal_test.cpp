// The session record's journal as a session runs: every line reaches the journal file as it is
// appended, in order, the journal is made durable at the end of each step of the session (the
// header, each answer, each condition summary, the session end) and nowhere else, it is locked
// for as long as it lives, and it is removed only after the record is saved.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <thread>

#include "record/session_header.h"
#include "session_files/session_files.h"
#include "session_files/session_names.h"
#include "session_files/session_save.h"
#include "support/session_fixture.h"
#include "temp_folder.h"
#include "support/watched_files.h"

namespace vantiro {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WatchedFiles;
using Durability = LineJournal::Durability;

constexpr const char* kRun = "20110314-100531-4242";
constexpr const char* kJournal = "P01-20110314-100531-4242.parcial";

bool StartsWith(const std::string& text, std::string_view head) { return text.rfind(head, 0) == 0; }

class RecordJournal : public testing::SessionTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(dir / "registro");
    AddBlock(testing::Block(true, false, 1, 1, 1));
    AddBlock(testing::Block(true, true, 1, 1, 1));
    AddBlock(testing::Block(true, false, 1, 1, 2, false, true));  // ends condition 1 before it
  }

  void Open(Durability durability) {
    int error = -1;
    journal = OpenRecordJournal(files, dir.Base(), "P01", kRun, record, durability, &error);
    ASSERT_TRUE(journal) << "error " << error;
    EXPECT_EQ(error, 0);
  }

  void StartSession() {
    AppendSessionHeader(record, {"P01", "9", "E02", clock.Now(), "treino.txt", "instrucoes.jpg",
                                 true});
  }

  // Header, then trial 1 right, trial 2 wrong, the condition pause, trial 3 right and the end.
  void RunSession() {
    StartSession();
    seq.StartTrials();
    PlayTrial(1, true);
    PlayTrial(2, false);
    PlayTrial(1, true);
    ASSERT_EQ(screen.page, "fim");
  }

  std::string JournalBytes() const { return ReadBytes(dir / "registro" / kJournal); }

  // Each line written to the journal after its creation, marked "+sync" when the journal was
  // made durable before the next line was written.
  std::vector<std::string> LinesAndSyncs() const {
    std::vector<std::string> seen;
    for (const WatchedFiles::Call& call : files.Calls()) {
      if (call.what == "write") seen.push_back(call.bytes.substr(0, call.bytes.size() - 2));
      if (call.what == "datasync" && !seen.empty()) seen.back() += " +sync";
    }
    return seen;
  }

  TempFolder dir;
  WatchedFiles files;
  std::unique_ptr<LineJournal> journal;
};

TEST_F(RecordJournal, EveryLineIsWrittenAsAppendedAndMadeDurableAtTheEndOfEachStep) {
  Open(Durability::kOnCaller);
  RunSession();
  EXPECT_EQ(JournalBytes(), record.Bytes());
  EXPECT_EQ(journal->error(), 0);
  // The product line was written when the journal was created; every later line in a write of
  // its own, with its CR LF.
  const std::vector<std::string> expected = {
      "Vantiro 1.0",
      "Participante: P01, 9 anos",
      "Experimentador: E02",
      "Sess\xE3o realizada em 14/03/2011, 10:05:31",
      "Protocolo: treino.txt",
      "Instru\xE7\xF5" "es: instrucoes.jpg",
      "Marcardor de pontos vis\xEDvel. +sync",
      "-----", "Tentativa 1", "Escolha: FIXO", "Atraso: 1", "Soma: 3",
      "Escolheu 1 e 2 (correto) +sync",
      "-----", "Tentativa 2", "Escolha: AJUST\xC1VEL", "Atraso: 1", "Soma: 3",
      "Escolheu 1 e 3 (errado) +sync",
      "-----", "FIM DA CONDI\xC7\xC3O", "Pontos elo A: 1", "Pontos elo B: 0", "----- +sync",
      "-----", "Tentativa 3", "Escolha: FIXO", "Atraso: 1", "Soma: 3",
      "Escolheu 1 e 2 (correto) +sync",
      "-----", "Fim da sess\xE3o: 10:05:31 +sync"};
  EXPECT_EQ(LinesAndSyncs(), expected);
  // The journal's name in its folder is made durable once, with the first step.
  std::vector<std::string> folderSyncs;
  for (const std::string& call : files.Names()) {
    if (StartsWith(call, "syncfolder") || StartsWith(call, "datasync")) folderSyncs.push_back(call);
  }
  ASSERT_GE(folderSyncs.size(), 2u);
  EXPECT_EQ(folderSyncs[0], std::string("datasync ") + kJournal);
  EXPECT_EQ(folderSyncs[1], "syncfolder registro");
  EXPECT_EQ(std::count(folderSyncs.begin(), folderSyncs.end(), "syncfolder registro"), 1);
}

TEST_F(RecordJournal, OnTheWorkerTheAppendingThreadNeverWaitsForTheDiskAndTheOrderIsKept) {
  Open(Durability::kOnWorker);
  RunSession();
  journal->WaitDurable();
  EXPECT_EQ(JournalBytes(), record.Bytes());
  const std::vector<WatchedFiles::Call> calls = files.Calls();
  const auto here = std::this_thread::get_id();
  std::size_t lastWrite = 0;
  std::size_t lastSync = 0;
  for (std::size_t k = 0; k < calls.size(); ++k) {
    if (calls[k].what == "write") {
      EXPECT_EQ(calls[k].thread, here) << "a line written off the appending thread";
      lastWrite = k;
    }
    if (calls[k].what == "datasync" || calls[k].what == "syncfolder") {
      EXPECT_NE(calls[k].thread, here) << "the appending thread waited for " << calls[k].what;
      if (calls[k].what == "datasync") lastSync = k;
    }
  }
  // The session end was made durable: a sync came after the last line was written.
  EXPECT_GT(lastSync, lastWrite);
}

TEST_F(RecordJournal, IsLockedForItsLifeAndARunningJournalIsLeftAloneByRecovery) {
  Open(Durability::kOnWorker);
  StartSession();
  // Another opening of the file, as another program's would be, cannot take the lock.
  int other = -1;
  ASSERT_EQ(SystemFiles().OpenForReading(dir.Path("registro/" + std::string(kJournal)), &other), 0);
  EXPECT_EQ(SystemFiles().TryLock(other), EWOULDBLOCK);

  testing::ScriptedRandom numbers;
  EXPECT_THAT(RecoverRecordJournals(files, dir.Base(), numbers), IsEmpty());
  EXPECT_THAT(dir.Names("registro"), ElementsAre(kJournal));

  // The run ends without saving (as a crash would): the lock is free, the journal recoverable.
  journal.reset();
  EXPECT_EQ(SystemFiles().TryLock(other), 0);
  SystemFiles().Close(other);
  numbers.Push({417});
  const std::vector<JournalOutcome> outcomes = RecoverRecordJournals(files, dir.Base(), numbers);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].kept, dir.Base() + "registro/P01417.txt");
  EXPECT_EQ(ReadBytes(dir / "registro" / "P01417.txt"), record.Bytes());
  EXPECT_THAT(dir.Names("registro"), ElementsAre("P01417.txt"));
}

TEST_F(RecordJournal, BeginsWithWhatTheRecordHeldAndASecondStartGoesOnInIt) {
  // A start whose picture failed left lines before the journal could be made.
  record.AddLine("Participante: P01, 9 anos");
  Open(Durability::kOnCaller);
  StartSession();
  StartSession();
  EXPECT_EQ(JournalBytes(), record.Bytes());
  EXPECT_THAT(dir.Names("registro"), ElementsAre(kJournal));
}

TEST_F(RecordJournal, IsRemovedOnlyAfterTheRecordIsSavedAndTheRemovalMadeDurable) {
  Open(Durability::kOnWorker);
  StartSession();
  random.Push({417});
  journal->WaitDurable();
  files.Forget();
  const std::string saved = SaveRecordBytes(files, "P01", record.Bytes(), dir.Base(), random);
  EXPECT_EQ(journal->Remove(), 0);
  EXPECT_THAT(files.Names(), ElementsAre("writenew P01417.txt", std::string("unlink ") + kJournal,
                                         "syncfolder registro"));
  EXPECT_EQ(ReadBytes(saved), record.Bytes());
  // The journal's name is free at once, while the journal is still open (on a Windows without
  // POSIX removal, the file waits under a hidden name until it is closed).
  EXPECT_THAT(dir.Names("registro"), Contains("P01417.txt"));
  EXPECT_THAT(dir.Names("registro"), Not(Contains(kJournal)));
  journal.reset();
  EXPECT_THAT(dir.Names("registro"), ElementsAre("P01417.txt"));
}

// A journal that cannot be written stops where the disk stopped it, never with a gap; what the
// disk refused waits, and the next line after the cause is mended writes it all.
struct StopCase {
  const char* label;
  std::size_t room;  // the bytes the disk still takes; kRefused: each write is refused whole
  int error;
};
constexpr std::size_t kRefused = static_cast<std::size_t>(-1);

class JournalStop : public RecordJournal, public ::testing::WithParamInterface<StopCase> {
 protected:
  // The disk stops taking lines as the case says.
  void Stop() {
    if (GetParam().room == kRefused) {
      files.Fail("write", GetParam().error);
    } else {
      files.LeaveRoom(GetParam().room);
    }
  }
  void Mend() {
    files.Fail("write", 0);
    files.Unlimited();
  }
};

TEST_P(JournalStop, HoldsNoGapAndCatchesUpAtTheFirstLineOnceMended) {
  Open(Durability::kOnCaller);
  StartSession();
  const std::string before = JournalBytes();
  Stop();
  record.AddLine("-----");
  record.AddLine("Tentativa 1");
  record.CompleteStep();
  EXPECT_EQ(journal->error(), GetParam().error);
  const std::size_t kept = GetParam().room == kRefused ? 0 : GetParam().room;
  // What the disk took, and nothing after it.
  EXPECT_EQ(JournalBytes(), record.Bytes().substr(0, before.size() + kept));
  Mend();
  EXPECT_EQ(journal->error(), GetParam().error) << "mended, but no line written yet";
  record.AddLine("Escolha: FIXO");
  EXPECT_EQ(journal->error(), 0);
  EXPECT_EQ(JournalBytes(), record.Bytes());
  record.AddLine("Atraso: 1");
  EXPECT_EQ(JournalBytes(), record.Bytes());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JournalStop,
    ::testing::Values(StopCase{"FullDiskMidLine", 9, ENOSPC},  // "-----\r\nTe" fits
                      StopCase{"FullDiskAtALineEnd", 7, ENOSPC},
                      StopCase{"FullDiskAtOnce", 0, ENOSPC},
                      StopCase{"EveryWriteRefused", kRefused, EIO}),
    [](const auto& info) { return std::string(info.param.label); });

// The disk frees a little room, then fills again: each retry writes on from the last byte the
// disk took, and what it writes is never written twice nor out of order.
TEST_F(RecordJournal, ARetryThatTheDiskCutsShortGoesOnFromWhereItStopped) {
  Open(Durability::kOnCaller);
  StartSession();
  const std::string before = JournalBytes();
  files.LeaveRoom(3);
  record.AddLine("-----");
  EXPECT_EQ(JournalBytes(), record.Bytes().substr(0, before.size() + 3));
  files.LeaveRoom(6);
  record.AddLine("Tentativa 1");
  EXPECT_EQ(journal->error(), ENOSPC);
  EXPECT_EQ(JournalBytes(), record.Bytes().substr(0, before.size() + 9));
  files.Fail("write", EIO);
  record.AddLine("Escolha: FIXO");
  EXPECT_EQ(journal->error(), EIO);
  EXPECT_EQ(JournalBytes(), record.Bytes().substr(0, before.size() + 9));
  files.Fail("write", 0);
  files.Unlimited();
  record.AddLine("Atraso: 1");
  EXPECT_EQ(journal->error(), 0);
  EXPECT_EQ(JournalBytes(), record.Bytes());
}

// The journal cannot be made: the error number says why, and the record goes on alone.
struct CreationCase {
  const char* label;
  bool folderMissing;
  const char* failingCall;
  int error;
  int expected;
};

class JournalCreation : public ::testing::TestWithParam<CreationCase> {};

TEST_P(JournalCreation, GivesTheReasonAndLeavesNothing) {
  const CreationCase& c = GetParam();
  TempFolder dir;
  if (!c.folderMissing) std::filesystem::create_directory(dir / "registro");
  WatchedFiles files;
  if (c.failingCall != nullptr) files.Fail(c.failingCall, c.error);
  Tsessionrecord record;
  int error = 0;
  const auto journal =
      OpenRecordJournal(files, dir.Base(), "P01", kRun, record, Durability::kOnWorker, &error);
  EXPECT_FALSE(journal);
  EXPECT_EQ(error, c.expected);
  if (!c.folderMissing) EXPECT_THAT(dir.Names("registro"), IsEmpty());
  record.AddLine("Participante: P01, 9 anos");  // no listener is left behind
  EXPECT_EQ(record.LineCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JournalCreation,
    ::testing::Values(CreationCase{"NoFolder", true, nullptr, 0, ENOENT},
                      CreationCase{"ReadOnly", false, "create", EROFS, EROFS},
                      CreationCase{"DiskFull", false, "write", ENOSPC, ENOSPC}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(RecordJournalName, TakesTheRecordsFileNameRuleAndTheRun) {
  EXPECT_EQ(RecordJournalName("Ana/Bia: 1", "20110314-100531-7"),
            "Ana_Bia_ 1-20110314-100531-7.parcial");
  EXPECT_EQ(RecordJournalName("Jo\xE3o", "x"), "Jo\xC3\xA3o-x.parcial");
  // A name too long for a file name is cut so that the run and the extension still fit, and
  // so does the timing journal's name made from it.
  const std::string longName = RecordJournalName(std::string(300, 'a'), "20110314-100531-4242-2");
  EXPECT_EQ(TimingJournalName(longName).size(), 255u);
  EXPECT_TRUE(longName.ends_with("a-20110314-100531-4242-2.parcial")) << longName;
}

TEST(RecordJournalName, TakesAnotherNameWhenTheRunsNameIsTaken) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "registro");
  testing::WriteBytes(dir / "registro" / kJournal, "old");
  WatchedFiles files;
  Tsessionrecord record;
  int error = 0;
  const auto journal =
      OpenRecordJournal(files, dir.Base(), "P01", kRun, record, Durability::kOnCaller, &error);
  ASSERT_TRUE(journal);
  EXPECT_EQ(journal->path(), dir.Base() + "registro/P01-20110314-100531-4242-2.parcial");
  EXPECT_EQ(ReadBytes(dir / "registro" / kJournal), "old");
}

}  // namespace
}  // namespace vantiro
