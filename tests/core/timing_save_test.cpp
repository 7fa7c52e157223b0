// The timing file saved with its record: under the record's own name, made after the record by
// the record's rule, so that the record's name, bytes and failures are what they are without it;
// both kept or neither.
#include <gtest/gtest.h>

#include <filesystem>

#include "failure.h"
#include "record/record_lines.h"
#include "record/session_record.h"
#include "scratch_folder.h"
#include "support/scripted_random.h"
#include "support/temp_folder.h"
#include "timing/timing_log.h"

namespace vantiro {
namespace {

using testing::ReadBytes;
using testing::ScriptedRandom;
using testing::TempFolder;
using testing::WriteBytes;

namespace fs = std::filesystem;

class TimingSave : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(dir / "registro");
    record.AddLine(recordlines::Participant("P01", "9"));
    timing.StartSession(5'000'000);
    timing.AddRow(1, "escolha", 6'250'000, timingsources::kWindowSystem, "FIXO;livre");
  }

  std::optional<std::string> Save(std::string_view name) {
    return record.SaveRecord(name, dir.Base(), random, SystemFiles(), &timing);
  }
  // The message of the failure that saving gives.
  std::string SaveFailure(std::string_view name) {
    try {
      Save(name);
    } catch (const Failure& failure) {
      return failure.Message();
    }
    return "saved";
  }

  TempFolder dir;
  Tsessionrecord record;
  Ttiminglog timing;
  ScriptedRandom random;
};

TEST_F(TimingSave, LiesBesideTheRecordUnderItsNameAndNumber) {
  random.Push({417});
  EXPECT_EQ(Save("P01"), dir.Base() + "registro/P01417.txt");
  EXPECT_EQ(ReadBytes(dir / "registro/P01417.txt"), record.Bytes());
  EXPECT_EQ(ReadBytes(dir / "registro/P01417.tempos.csv"),
            "sessao,tentativa,evento,t_ms,fonte,detalhe\r\n"
            "1,,inicio_sessao,0.000,programa,\r\n"
            "1,1,escolha,1.250,x11,FIXO;livre\r\n");
  EXPECT_EQ(dir.Names("registro").size(), 2u);
}

// A timing file left without its record holds the number: the record made under it goes again
// and the number is drawn anew; the stray file is left as it was.
TEST_F(TimingSave, AStrayTimingFileHoldsItsNumber) {
  WriteBytes(dir / "registro/P01417.tempos.csv", "stray");
  random.Push({417, 3});
  EXPECT_EQ(Save("P01"), dir.Base() + "registro/P013.txt");
  EXPECT_FALSE(fs::exists(dir / "registro/P01417.txt"));
  EXPECT_EQ(ReadBytes(dir / "registro/P01417.tempos.csv"), "stray");
  EXPECT_EQ(ReadBytes(dir / "registro/P013.tempos.csv"), timing.Bytes());
}

TEST_F(TimingSave, AMissingFolderNamesTheRecordAsWithoutTiming) {
  fs::remove(dir / "registro");
  random.Push({417});
  EXPECT_EQ(SaveFailure("P01"), "Cannot create file " + dir.Base() + "registro/P01417.txt");
  EXPECT_FALSE(fs::exists(dir / "registro"));
}

// Room for the record but not for its timing file: the record goes again and the failure names
// the timing file.
TEST_F(TimingSave, ATimingFileThatCannotBeWrittenTakesItsRecordAlong) {
  for (int i = 0; i < 20; ++i) {
    timing.AddRow(1, "clique_numero", 7'000'000 + i, timingsources::kWindowSystem, "3;conta");
  }
  ASSERT_LT(record.Bytes().size(), 200u);
  ASSERT_GT(timing.Bytes().size(), 200u);
  random.Push({417});
  {
    const testkit::FileSizeLimit fullDisk(200);
    EXPECT_EQ(SaveFailure("P01"), "Stream write error " + dir.Base() + "registro/P01417.tempos.csv");
  }
  EXPECT_TRUE(dir.Names("registro").empty());
}

// A name as long as a file name allows: the record's name is what it is without timing; the
// timing file keeps the number and gives up the end of the name before it.
TEST_F(TimingSave, AVeryLongNameKeepsTheRecordsNameAndCutsOnlyTheTimingFiles) {
  const std::string name(120, '\xE9');  // "é", two bytes in a file name
  std::string spelled;
  for (int i = 0; i < 124; ++i) spelled += "\xC3\xA9";  // what fits beside "417.txt"
  random.Push({417});
  Tsessionrecord without;
  ScriptedRandom drawn;
  drawn.Push({417});
  TempFolder other;
  fs::create_directory(other / "registro");
  without.AddLine(recordlines::Participant("P01", "9"));
  const auto alone = without.SaveRecord(name, other.Base(), drawn);
  ASSERT_TRUE(alone.has_value());
  const auto path = Save(name);
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(fs::path(*path).filename(), fs::path(*alone).filename());
  std::string cut;
  for (int i = 0; i < 120; ++i) cut += "\xC3\xA9";
  EXPECT_EQ(dir.Names("registro"),
            (std::vector<std::string>{cut + "417.tempos.csv", fs::path(*path).filename().string()}));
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
    EXPECT_LE(fs::path(timing).filename().string().size(), 255u) << c.record;
  }
}

}  // namespace
}  // namespace vantiro
