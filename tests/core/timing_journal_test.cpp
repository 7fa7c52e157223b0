// The timing file's journal: named after its record journal, it follows the log row by row and
// is made durable at the end of each step; rows cut by a crash are dropped whole, even where a
// quoted field holds a line break.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "files/system_path.h"
#include "session_files/session_files.h"
#include "session_files/session_names.h"
#include "support/watched_files.h"
#include "temp_folder.h"

namespace vantiro {
namespace {

using ::testing::ElementsAre;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WatchedFiles;
using Durability = LineJournal::Durability;

TEST(TimingJournal, LiesBesideItsRecordJournalAndFollowsTheLog) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "registro");
  WatchedFiles files;
  Tsessionrecord record;
  Ttiminglog log;
  int error = -1;
  const auto recordJournal = OpenRecordJournal(files, dir.Base(), "P01", "20110314-100531-4242",
                                               record, Durability::kOnCaller, &error);
  ASSERT_TRUE(recordJournal);
  const auto journal = OpenTimingJournal(files, *recordJournal, log, Durability::kOnCaller, &error);
  ASSERT_TRUE(journal) << "error " << error;
  EXPECT_EQ(journal->path(), dir.Base() + "registro/P01-20110314-100531-4242.tempos.parcial");
  files.Forget();
  log.StartSession(0);
  log.AddRow(0, "pagina", 2'000'000, timingsources::kPainted, "inst");
  log.CompleteStep();
  log.AddRow(0, "clique_instrucoes", 3'000'000, timingsources::kX11, "");
  EXPECT_EQ(ReadBytes(journal->path()), log.Bytes());
  EXPECT_THAT(files.Names(),
              ElementsAre("write P01-20110314-100531-4242.tempos.parcial",
                          "write P01-20110314-100531-4242.tempos.parcial",
                          "datasync P01-20110314-100531-4242.tempos.parcial",
                          "syncfolder registro",
                          "write P01-20110314-100531-4242.tempos.parcial"));
}

TEST(TimingJournal, ATakenNameGivesNoJournalAndTheLogGoesOnAlone) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "registro");
  testing::WriteBytes(dir / "registro" / "P01-20110314-100531-4242.tempos.parcial", "old");
  WatchedFiles files;
  Tsessionrecord record;
  Ttiminglog log;
  int error = -1;
  const auto recordJournal = OpenRecordJournal(files, dir.Base(), "P01", "20110314-100531-4242",
                                               record, Durability::kOnCaller, &error);
  ASSERT_TRUE(recordJournal);
  const auto journal = OpenTimingJournal(files, *recordJournal, log, Durability::kOnCaller, &error);
  EXPECT_FALSE(journal);
  EXPECT_EQ(error, EEXIST);
  files.Forget();
  log.StartSession(0);
  EXPECT_THAT(files.Names(), ::testing::IsEmpty()) << "no listener is left behind";
  EXPECT_EQ(ReadBytes(dir / "registro" / "P01-20110314-100531-4242.tempos.parcial"), "old");
}

TEST(TimingJournal, ItsNameIsTheRecordJournalsWithTheTimingExtension) {
  EXPECT_EQ(TimingJournalName("P01-x-2.parcial"), "P01-x-2.tempos.parcial");
  EXPECT_EQ(RecordJournalNameOfTiming("P01-x-2.tempos.parcial"), "P01-x-2.parcial");
  EXPECT_TRUE(IsTimingJournalName("P01-x.tempos.parcial"));
  EXPECT_FALSE(IsTimingJournalName("P01-x.parcial"));
  EXPECT_FALSE(IsTimingJournalName(".tempos.parcial"));
}

struct RowsCase {
  const char* bytes;
  const char* complete;
};

class CompleteRowsOf : public ::testing::TestWithParam<RowsCase> {};

TEST_P(CompleteRowsOf, EndAtTheLastLineBreakOutsideQuotes) {
  EXPECT_EQ(CompleteRows(GetParam().bytes), GetParam().complete);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompleteRowsOf,
    ::testing::Values(RowsCase{"a,b\r\nc,d\r\n", "a,b\r\nc,d\r\n"},
                      RowsCase{"a,b\r\nc,", "a,b\r\n"},
                      RowsCase{"a,b\r\nc,\"x\r\ny", "a,b\r\n"},
                      RowsCase{"a,b\r\nc,\"x\r\ny\"\r\n", "a,b\r\nc,\"x\r\ny\"\r\n"},
                      RowsCase{"a,\"say \"\"hi\"\"\r\n\"\r\nb", "a,\"say \"\"hi\"\"\r\n\"\r\n"},
                      RowsCase{"a,b\r", ""}, RowsCase{"", ""}));

// The times' journal could not be made at the first start (a full disk, its name taken): a
// later start, once the cause is mended, makes it with every row so far, as it makes a record
// journal that could not be made.
TEST(TimingJournal, ASecondStartMakesTheJournalTheFirstCouldNot) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "registro");
  WatchedFiles files;
  Tsessionrecord record;
  Ttiminglog log;
  Tsessionfiles sessionFiles(files, dir.Base(), record, log);
  files.FailFor("create", ".tempos.parcial", ENOSPC);
  const Tsessionfiles::Tjournalerrors first = sessionFiles.Start("P01");
  EXPECT_EQ(first.record, 0);
  EXPECT_EQ(first.timing, ENOSPC);
  ASSERT_TRUE(sessionFiles.recordJournal());
  EXPECT_FALSE(sessionFiles.timingJournal());
  log.StartSession(0);
  log.AddRow(0, "pagina", 2'000'000, timingsources::kPainted, "inst");
  log.CompleteStep();
  files.FailFor("create", ".tempos.parcial", 0);
  const Tsessionfiles::Tjournalerrors second = sessionFiles.Start("P01");
  EXPECT_EQ(second.record, 0);
  EXPECT_EQ(second.timing, 0);
  ASSERT_TRUE(sessionFiles.timingJournal());
  log.StartSession(0);
  sessionFiles.timingJournal()->WaitDurable();
  EXPECT_EQ(ReadBytes(sessionFiles.timingJournal()->path()), log.Bytes());
  // Beside the record's journal, named after it (paths as the core spells them).
  const std::filesystem::path recordJournal = SystemPath(sessionFiles.recordJournal()->path());
  EXPECT_EQ(sessionFiles.timingJournal()->path(),
            CorePath(recordJournal.parent_path() /
                     SystemPath(TimingJournalName(CorePath(recordJournal.filename())))));
}

}  // namespace
}  // namespace vantiro
