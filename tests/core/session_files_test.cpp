// A session's files through the module's own operations: the start makes a journal of each
// stream, following it; the close saves the record and its timing file under one number and only
// then removes the journals; a close that fails leaves the journals following their streams.
// Every file of a session is at most readable by others, whatever the creation mask.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cerrno>
#include <filesystem>

#include "failure.h"
#include "record/record_lines.h"
#include "session_files/session_files.h"
#include "support/scripted_random.h"
#include "support/watched_files.h"
#include "temp_folder.h"

namespace vantiro {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WatchedFiles;

#ifndef _WIN32
// File modes and the creation mask are POSIX's.
// Sets the process's file creation mask for a scope.
class Umask {
 public:
  explicit Umask(mode_t mask) : saved_(::umask(mask)) {}
  ~Umask() { ::umask(saved_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t saved_;
};

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat st{};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

#endif  // _WIN32

class SessionFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(dir / "registro");
    timing.StartSession(0);
  }

  // The journals in "registro/", sorted.
  std::vector<std::string> Journals() const {
    std::vector<std::string> journals;
    for (const std::string& name : dir.Names("registro")) {
      if (name.ends_with(".parcial")) journals.push_back(name);
    }
    return journals;
  }

  TempFolder dir;
  WatchedFiles watched;
  Tsessionrecord record;
  Ttiminglog timing;
  testing::ScriptedRandom random;
};

TEST_F(SessionFiles, StartJournalsBothStreamsAndTheCloseSavesThemUnderOneNumberThenRemovesThem) {
  Tsessionfiles files(watched, dir.Base(), record, timing);
  const Tsessionfiles::Tjournalerrors errors = files.Start("P01");
  EXPECT_EQ(errors.record, 0);
  EXPECT_EQ(errors.timing, 0);
  record.AddLine(recordlines::Participant("P01", "9"));
  record.CompleteStep();
  timing.AddRow(0, "pagina", 1'000'000, timingsources::kPainted, "inst");
  timing.CompleteStep();
  ASSERT_NE(files.recordJournal(), nullptr);
  ASSERT_NE(files.timingJournal(), nullptr);
  files.recordJournal()->WaitDurable();
  files.timingJournal()->WaitDurable();
  const std::vector<std::string> journals = Journals();
  ASSERT_EQ(journals.size(), 2u);
  EXPECT_EQ(ReadBytes(dir / "registro" / journals[0]), record.Bytes());
  EXPECT_EQ(ReadBytes(dir / "registro" / journals[1]), timing.Bytes());

  // A second start goes on in the same journals.
  EXPECT_EQ(files.Start("Bia").record, 0);
  EXPECT_EQ(Journals(), journals);

  watched.Forget();
  random.Push({417});
  EXPECT_EQ(files.Close("P01", random), dir.Base() + "registro/P01417.txt");
  std::vector<std::string> order;
  for (const std::string& call : watched.Names()) {
    if (call.starts_with("writenew") || call.starts_with("unlink")) order.push_back(call);
  }
  EXPECT_THAT(order, ElementsAre("writenew P01417.txt", "writenew P01417.tempos.csv",
                                 "unlink " + journals[1], "unlink " + journals[0]));
  EXPECT_THAT(dir.Names("registro"), ElementsAre("P01417.tempos.csv", "P01417.txt"));
  EXPECT_EQ(ReadBytes(dir / "registro" / "P01417.txt"), record.Bytes());
  EXPECT_EQ(ReadBytes(dir / "registro" / "P01417.tempos.csv"), timing.Bytes());
  EXPECT_EQ(files.recordJournal(), nullptr);
  EXPECT_EQ(files.timingJournal(), nullptr);
}

TEST_F(SessionFiles, ACloseThatFailsKeepsTheJournalsFollowingTheStreams) {
  Tsessionfiles files(watched, dir.Base(), record, timing);
  files.Start("P01");
  watched.Fail("writenew", EROFS);
  random.Push({417});
  EXPECT_THROW(files.Close("P01", random), Failure);
  record.AddLine("-----");
  files.recordJournal()->WaitDurable();
  const std::vector<std::string> journals = Journals();
  ASSERT_EQ(journals.size(), 2u);
  EXPECT_EQ(ReadBytes(dir / "registro" / journals[0]), record.Bytes());

  watched.Fail("writenew", 0);
  random.Push({3});
  EXPECT_EQ(files.Close("P01", random), dir.Base() + "registro/P013.txt");
  EXPECT_THAT(Journals(), IsEmpty());
}

TEST_F(SessionFiles, AJournalThatCannotBeCreatedIsToldAndTheCloseStillSavesBoth) {
  Tsessionfiles files(watched, dir.Base(), record, timing);
  watched.FailFor("create", ".tempos.parcial", ENOSPC);
  const Tsessionfiles::Tjournalerrors errors = files.Start("P01");
  EXPECT_EQ(errors.record, 0);
  EXPECT_EQ(errors.timing, ENOSPC);
  EXPECT_EQ(files.timingJournal(), nullptr);
  random.Push({5});
  EXPECT_EQ(files.Close("P01", random), dir.Base() + "registro/P015.txt");
  EXPECT_THAT(dir.Names("registro"), ElementsAre("P015.tempos.csv", "P015.txt"));
}

#ifndef _WIN32
// Journals, records and timing files: at most 0644 however open the creation mask, and a
// stricter mask still takes its part.
struct ModeCase {
  mode_t mask;
  mode_t mode;
};

class SessionFileModes : public SessionFiles, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(SessionFileModes, AreAtMostReadableByOthers) {
  const Umask mask(GetParam().mask);
  Tsessionfiles files(watched, dir.Base(), record, timing);
  files.Start("P01");
  for (const std::string& journal : Journals()) {
    EXPECT_EQ(ModeOf(dir / "registro" / journal), GetParam().mode) << journal;
  }
  EXPECT_EQ(Journals().size(), 2u);
  random.Push({417});
  files.Close("P01", random);
  EXPECT_EQ(ModeOf(dir / "registro" / "P01417.txt"), GetParam().mode);
  EXPECT_EQ(ModeOf(dir / "registro" / "P01417.tempos.csv"), GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Masks, SessionFileModes,
                         ::testing::Values(ModeCase{0000, 0644}, ModeCase{0002, 0644},
                                           ModeCase{0022, 0644}, ModeCase{0077, 0600}),
                         [](const auto& info) {
                           return "Umask" + std::to_string(info.param.mask);
                         });

// A recovered record is made like any other.
TEST_F(SessionFiles, ARecoveredRecordHasTheModeOfAnyOther) {
  const Umask mask(0000);
  testing::WriteBytes(dir / "registro" / "P01-20110314-100531-4242.parcial", "Vantiro 1.0\r\n");
  Tsessionfiles files(watched, dir.Base(), record, timing);
  random.Push({7});
  ASSERT_EQ(files.Recover(random).size(), 1u);
  EXPECT_EQ(ModeOf(dir / "registro" / "P017.txt"), 0644u);
}

// A session run under a strict creation mask leaves journals that others may not read: the
// record and the timing file made from them at a later start, under an open mask, keep that.
struct KeptModeCase {
  const char* label;
  mode_t recordJournal;
  mode_t timingJournal;  // 0: no record journal beside it, the timing journal is kept alone
};

class RecoveredModes : public SessionFiles, public ::testing::WithParamInterface<KeptModeCase> {};

TEST_P(RecoveredModes, AreTheJournalsOwn) {
  const KeptModeCase& c = GetParam();
  const std::filesystem::path folder = dir / "registro";
  const std::string rows = "sessao,tentativa,evento,t_ms,fonte,detalhe\r\n1,,inicio_sessao,0.000,programa,\r\n";
  testing::WriteBytes(folder / "P01-20110314-100531-4242.tempos.parcial", rows);
  ASSERT_EQ(::chmod((folder / "P01-20110314-100531-4242.tempos.parcial").c_str(), c.timingJournal),
            0);
  if (c.recordJournal != 0) {
    testing::WriteBytes(folder / "P01-20110314-100531-4242.parcial", "Vantiro 1.0\r\n");
    ASSERT_EQ(::chmod((folder / "P01-20110314-100531-4242.parcial").c_str(), c.recordJournal), 0);
  }
  const Umask mask(0022);
  Tsessionfiles files(watched, dir.Base(), record, timing);
  random.Push({7});
  ASSERT_EQ(files.Recover(random).size(), 1u);
  if (c.recordJournal != 0) EXPECT_EQ(ModeOf(folder / "P017.txt"), c.recordJournal);
  EXPECT_EQ(ModeOf(folder / "P017.tempos.csv"), c.timingJournal);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecoveredModes,
                         ::testing::Values(KeptModeCase{"OwnerOnly", 0600, 0600},
                                           KeptModeCase{"GroupReads", 0640, 0640},
                                           KeptModeCase{"EachItsOwn", 0600, 0644},
                                           KeptModeCase{"TimingAlone", 0, 0600}),
                         [](const auto& info) { return std::string(info.param.label); });
#endif  // _WIN32

}  // namespace
}  // namespace vantiro
