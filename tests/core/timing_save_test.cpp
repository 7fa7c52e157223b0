// Saving the record with its timing file: one number for both, drawn until both names are free,
// the record made by the record's own rule (its name, bytes and failures the same as without
// times) and the timing file next to it, and nothing left behind by a save that fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "failure.h"
#include "record/record_lines.h"
#include "record/session_record.h"
#include "session_files/session_names.h"
#include "session_files/session_save.h"
#include "support/file_size_limit.h"
#include "support/scripted_random.h"
#include "temp_folder.h"
#include "timing_file/timing_log.h"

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
    timing.AddRow(1, "escolha", 1'250'005'000, timingsources::kX11, "FIXO;livre");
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
  const auto path = SaveRecord(record, "P01", dir.Base(), random, SystemFiles(), &timing);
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
// draw picks among the 998 numbers left: the 3rd of them is 2); the record made for a number
// whose timing file's name turns out taken is removed again.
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
  const auto path = SaveRecord(record, "P01", dir.Base(), random);
  ASSERT_TRUE(path);
  EXPECT_THAT(dir.Names("registro"), ElementsAre("P01417.txt"));
  EXPECT_EQ(ReadBytes(*path), record.Bytes());
}

// The failure names the record, as it does without times.
TEST_F(PairSave, AMissingFolderFailsAndLeavesNothing) {
  fs::remove(dir / "registro");
  random.Push({417});
  try {
    SaveRecord(record, "P01", dir.Base(), random, SystemFiles(), &timing);
    FAIL() << "saved into a missing folder";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Message(),
              "Cannot create file " + dir.Base() + "registro/P01417.txt");
  }
  EXPECT_FALSE(fs::exists(dir / "registro"));
}

// A name as long as a file name allows: the record's name is what it is without times; the
// timing file keeps the number and gives up the end of the name before it.
TEST_F(PairSave, ALongNameKeepsTheRecordsNameAndCutsTheTimingFiles) {
  random.Push({998});
  const auto path =
      SaveRecord(record, std::string(300, 'a'), dir.Base(), random, SystemFiles(), &timing);
  ASSERT_TRUE(path);
  EXPECT_THAT(dir.Names("registro"),
              ElementsAre(std::string(241, 'a') + "998.tempos.csv", std::string(248, 'a') + "998.txt"));
  EXPECT_EQ(*path, dir.Base() + "registro/" + std::string(248, 'a') + "998.txt");
}

#ifndef _WIN32
// A full disk is made with a limit of file sizes, which Windows does not have.
// Room for the record but not for its timing file: the record goes again and the failure names
// the timing file.
TEST_F(PairSave, ATimingFileThatCannotBeWrittenTakesItsRecordAlong) {
  for (int i = 0; i < 20; ++i) {
    timing.AddRow(1, "clique_numero", 7'000'000 + i, timingsources::kX11, "3;conta");
  }
  ASSERT_LT(record.Bytes().size(), 200u);
  ASSERT_GT(timing.Bytes().size(), 200u);
  random.Push({417});
  {
    const testkit::FileSizeLimit fullDisk(200);
    try {
      SaveRecord(record, "P01", dir.Base(), random, SystemFiles(), &timing);
      FAIL() << "saved on a full disk";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.Message(),
                "Stream write error " + dir.Base() + "registro/P01417.tempos.csv");
    }
  }
  EXPECT_THAT(dir.Names("registro"), IsEmpty());
}
#endif  // _WIN32

TEST_F(PairSave, ARecordWithNothingToSaveWritesNoTimingFileEither) {
  Tsessionrecord empty;
  EXPECT_FALSE(SaveRecord(empty, "", dir.Base(), random, SystemFiles(), &timing));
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

// Alone too, a number that would make a device's name ("LPT3.tempos.csv") is drawn again.
TEST_F(PairSave, ATimingFileAloneNeverTakesADevicesName) {
  random.Push({3, 0});
  const std::string path =
      SaveTimingAloneBytes(SystemFiles(), "lpt", timing.Bytes(), dir.Base(), random);
  EXPECT_EQ(path, dir.Base() + "registro/lpt0.tempos.csv");
  EXPECT_THAT(dir.Names("registro"), ElementsAre("lpt0.tempos.csv"));
}

// With every number taken, the failure names the file that took the last number tried (the
// draws go 0, 1, ..., 998), one that stands in the folder, and nothing is left behind.
TEST(AllNumbersTaken, NameTheFileThatTookTheLastNumber) {
  struct Case {
    const char* label;
    const char* taken;  // the extension of the 999 files that take the numbers of "P01"
    bool alone;         // the timing file saved alone, or with its record
    const char* named;  // the file the failure names
  };
  const Case cases[] = {{"record names", ".txt", false, "P01998.txt"},
                        {"timing names", ".tempos.csv", false, "P01998.tempos.csv"},
                        {"timing names, timing file alone", ".tempos.csv", true,
                         "P01998.tempos.csv"},
                        {"record names, timing file alone", ".txt", true, "P01998.txt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder dir;
    fs::create_directory(dir / "registro");
    for (int n = 0; n < 999; ++n) {
      WriteBytes(dir / "registro" / ("P01" + std::to_string(n) + c.taken), "x\r\n");
    }
    const std::vector<std::string> before = dir.Names("registro");
    Tsessionrecord record;
    Ttiminglog timing;
    timing.StartSession(5'000);
    ScriptedRandom random;
    random.Push(std::vector<std::int32_t>(999, 0));
    try {
      if (c.alone) {
        SaveTimingAloneBytes(SystemFiles(), "P01", timing.Bytes(), dir.Base(), random);
      } else {
        SaveRecord(record, "P01", dir.Base(), random, SystemFiles(), &timing);
      }
      ADD_FAILURE() << "saved with every number taken";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.Message(), "Cannot create file " + dir.Base() + "registro/" + c.named +
                                       ": todos os n\xC3\xBAmeros de 0 a 998 j\xC3\xA1 "
                                       "est\xC3\xA3o em uso para este nome nesta pasta");
    }
    EXPECT_TRUE(fs::exists(dir / "registro" / c.named));
    EXPECT_EQ(dir.Names("registro"), before);
  }
}

TEST(TimingPath, TheRecordsExtensionBecomesTheTimingFiles) {
  EXPECT_EQ(TimingPathOfRecord("/d/registro/P01417.txt"), "/d/registro/P01417.tempos.csv");
  EXPECT_EQ(TimingPathOfRecord("sessao.txt"), "sessao.tempos.csv");
  EXPECT_EQ(TimingPathOfRecord("saida"), "saida.tempos.csv");
}

TEST(TimingPath, FollowsTheRecordsPathAndFitsAFileName) {
  struct Case {
    std::string record;
    std::string timing;
  };
  const std::string longName(250, 'a');
  const std::string twoByte = [] {
    std::string s;
    for (int i = 0; i < 124; ++i) s += "\xC3\xA9";
    return s;
  }();
  const std::string cutTwoByte = twoByte.substr(0, 242);  // 121 whole characters
  const std::vector<Case> cases = {
      {"/d/registro/P01417.txt", "/d/registro/P01417.tempos.csv"},
      {"sessao.txt", "sessao.tempos.csv"},
      {"/d/" + std::string(241, 'a') + "7.txt", "/d/" + std::string(241, 'a') + "7.tempos.csv"},
      {"/d/" + longName + "998.txt", "/d/" + std::string(241, 'a') + "998.tempos.csv"},
      // The cut never splits a character: 243 bytes would end inside one.
      {"/d/" + twoByte + "3.txt", "/d/" + cutTwoByte + "3.tempos.csv"},
  };
  for (const Case& c : cases) {
    const std::string timing = TimingPathOfRecord(c.record);
    EXPECT_EQ(timing, c.timing) << c.record;
    EXPECT_LE(timing.size() - timing.find_last_of('/') - 1, 255u) << c.record;
  }
}

}  // namespace
}  // namespace vantiro
