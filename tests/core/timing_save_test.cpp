// Saving the record with its timing file: one number for both, drawn until both names are free,
// the record's bytes the same as without times, and nothing left behind by a save that fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "failure.h"
#include "record/record_lines.h"
#include "record/session_record.h"
#include "support/scripted_random.h"
#include "support/temp_folder.h"
#include "timing/timing_log.h"

namespace vantiro {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ReadBytes;
using testing::ScriptedRandom;
using testing::TempFolder;
using testing::WriteBytes;

namespace fs = std::filesystem;

struct PairCase {
  const char* label;
  std::map<std::string, std::string> before;  // registro/'s files
  std::vector<std::int32_t> draws;
  const char* saved;                          // the record's file name
  friend void PrintTo(const PairCase& c, std::ostream* os) { *os << c.label; }
};

class PairSave : public ::testing::TestWithParam<PairCase> {
 protected:
  void SetUp() override {
    fs::create_directory(dir / "registro");
    record.AddLine(recordlines::Participant("P01", "9"));
    timing.StartSession(5'000);
    timing.AddRow(1, "escolha", 1'250'005'000, timingsources::kWindowSystem, "FIXO;livre");
  }

  std::map<std::string, std::string> Contents() const {
    std::map<std::string, std::string> files;
    for (const std::string& name : dir.Names("registro")) {
      files[name] = ReadBytes(dir / "registro" / name);
    }
    return files;
  }

  TempFolder dir;
  Tsessionrecord record;
  Ttiminglog timing;
  ScriptedRandom random;
};

TEST_P(PairSave, BothNamesFreeUnderOneNumber) {
  const PairCase& c = GetParam();
  for (const auto& [name, bytes] : c.before) WriteBytes(dir / "registro" / name, bytes);
  random.Push(c.draws);
  const auto path = record.SaveRecord("P01", dir.Base(), random, SystemFiles(), &timing);
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, dir.Base() + "registro/" + c.saved);
  std::map<std::string, std::string> expected = c.before;
  expected[c.saved] = record.Bytes();
  expected[fs::path(TimingPathOfRecord(c.saved)).string()] =
      "sessao,tentativa,evento,t_ms,fonte,detalhe\r\n"
      "1,,inicio_sessao,0.000,programa,\r\n"
      "1,1,escolha,1250.000,x11,FIXO;livre\r\n";
  EXPECT_EQ(Contents(), expected);
  EXPECT_EQ(random.Left(), 0u);
}

// A name taken by the record or by the timing file sends both to another number (the second
// draw picks among the 998 numbers left: the 3rd of them is 2); the timing file made for a
// number whose record name turns out taken is removed again.
INSTANTIATE_TEST_SUITE_P(
    Cases, PairSave,
    ::testing::Values(
        PairCase{"BothFree", {}, {417}, "P01417.txt"},
        PairCase{"TimingNameTaken", {{"P01417.tempos.csv", "x\r\n"}}, {417, 2}, "P012.txt"},
        PairCase{"RecordNameTaken", {{"P01417.txt", "y\r\n"}}, {417, 2}, "P012.txt"},
        PairCase{"OtherNumbersDoNotMatter",
                 {{"P01416.tempos.csv", "x\r\n"}, {"P014170.txt", "y\r\n"}},
                 {417},
                 "P01417.txt"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PairSave, WithoutTimesTheRecordSavesAsEver) {
  random.Push({417});
  const auto path = record.SaveRecord("P01", dir.Base(), random);
  ASSERT_TRUE(path);
  EXPECT_THAT(dir.Names("registro"), ElementsAre("P01417.txt"));
  EXPECT_EQ(ReadBytes(*path), record.Bytes());
}

TEST_F(PairSave, AMissingFolderFailsAndLeavesNothing) {
  fs::remove(dir / "registro");
  random.Push({417});
  try {
    record.SaveRecord("P01", dir.Base(), random, SystemFiles(), &timing);
    FAIL() << "saved into a missing folder";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Message(),
              "Cannot create file " + dir.Base() + "registro/P01417.tempos.csv");
  }
  EXPECT_FALSE(fs::exists(dir / "registro"));
}

TEST_F(PairSave, ALongNameLeavesRoomForTheTimingFilesName) {
  random.Push({998});
  const auto path =
      record.SaveRecord(std::string(300, 'a'), dir.Base(), random, SystemFiles(), &timing);
  ASSERT_TRUE(path);
  const std::string timingName = fs::path(TimingPathOfRecord(*path)).filename().string();
  EXPECT_EQ(timingName, std::string(241, 'a') + "998.tempos.csv");
  EXPECT_TRUE(fs::exists(dir / "registro" / timingName));
}

TEST_F(PairSave, ARecordWithNothingToSaveWritesNoTimingFileEither) {
  Tsessionrecord empty;
  EXPECT_FALSE(empty.SaveRecord("", dir.Base(), random, SystemFiles(), &timing));
  EXPECT_THAT(dir.Names("registro"), IsEmpty());
}

// Writing the timing file alone: the number must leave the record's name free too.
TEST_F(PairSave, ATimingFileAloneNeverStandsBesideARecordOfItsNumber) {
  WriteBytes(dir / "registro" / "P01417.txt", "y\r\n");
  random.Push({417, 2});
  const std::string path =
      SaveTimingAloneBytes(SystemFiles(), "P01", timing.Bytes(), dir.Base(), random);
  EXPECT_EQ(path, dir.Base() + "registro/P012.tempos.csv");
  EXPECT_THAT(dir.Names("registro"), ElementsAre("P012.tempos.csv", "P01417.txt"));
  EXPECT_EQ(ReadBytes(path), timing.Bytes());
}

}  // namespace
}  // namespace vantiro
