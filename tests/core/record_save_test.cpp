// Saving the session record: the file's name, place and bytes, the names already taken, and the
// failures that leave the record and the files on disk as they were.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "failure.h"
#include "record/record_lines.h"
#include "record/session_record.h"
#include "session_files/session_names.h"
#include "session_files/session_save.h"
#include "support/file_size_limit.h"
#include "support/scripted_random.h"
#include "temp_folder.h"

namespace vantiro {
namespace {

using ::testing::ElementsAre;
using testing::ReadBytes;
using testing::ScriptedRandom;
using testing::TempFolder;
using testing::WriteBytes;

namespace fs = std::filesystem;

class RecordSave : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directory(dir / "registro"); }

  // A record with a session's first lines.
  void AddSessionLines() {
    record.AddLine(recordlines::Participant("P01", "9"));
    record.AddLine(recordlines::Experimenter("E02"));
  }

  std::optional<std::string> Save(std::string_view name) {
    return SaveRecord(record, name, dir.Base(), random);
  }

  TempFolder dir;
  Tsessionrecord record;
  ScriptedRandom random;
};

TEST_F(RecordSave, FreshRecordHoldsOnlyTheProductLine) {
  EXPECT_EQ(record.LineCount(), 1);
  EXPECT_EQ(record.LineAt(0), "Vantiro 1.0");
  random.Push({417});
  const auto path = Save("P01");
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(*path, dir.Base() + "registro/P01417.txt");
  EXPECT_EQ(ReadBytes(*path), "Vantiro 1.0\r\n");
  EXPECT_THAT(random.asked, ElementsAre("Below 999"));
}

TEST_F(RecordSave, FileHoldsEveryLineWithCrLfAndNothingElse) {
  record.AddLine(recordlines::Participant("Jo\xE3o", "9"));
  record.AddLine("");
  record.AddLine(recordlines::SessionEnd("10:07:02")[1]);
  EXPECT_EQ(record.LineCount(), 4);
  EXPECT_EQ(record.LineAt(2), "");
  EXPECT_EQ(record.LineAt(3), "Fim da sess\xE3o: 10:07:02");
  EXPECT_EQ(record.LineAt(4), "") << "beyond the last line";
  random.Push({3});
  const std::string bytes = ReadBytes(*Save("x"));
  EXPECT_EQ(bytes,
            "Vantiro 1.0\r\nParticipante: Jo\xE3o, 9 anos\r\n\r\nFim da sess\xE3o: 10:07:02\r\n");
  EXPECT_EQ(bytes, record.Bytes());
  // No byte-order mark of any kind: the file starts with the product line's first letter.
  EXPECT_EQ(bytes.front(), 'V');
}

TEST_F(RecordSave, SavingLeavesTheRecordAsItWas) {
  AddSessionLines();
  const std::string before = record.Bytes();
  random.Push({1, 2});
  Save("P01");
  Save("P01");
  EXPECT_EQ(record.Bytes(), before);
  EXPECT_EQ(dir.Names("registro"), (std::vector<std::string>{"P011.txt", "P012.txt"}));
}

// n copies of text.
std::string Times(int n, std::string_view text) {
  std::string repeated;
  for (int i = 0; i < n; ++i) repeated += text;
  return repeated;
}

const std::string kEuro = "\x80";            // Windows-1252
const std::string kEuroUtf8 = "\xE2\x82\xAC";  // three bytes in a file name

struct NameCase {
  std::string name;
  std::int32_t draw;
  std::string fileName;  // UTF-8, as the file system shows it
  friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.fileName; }
};

class RecordFileName : public RecordSave, public ::testing::WithParamInterface<NameCase> {};

TEST_P(RecordFileName, IsTheNameThenTheNumberThenTxt) {
  record.AddLine(recordlines::Participant(GetParam().name, "9"));
  random.Push({GetParam().draw});
  const auto path = Save(GetParam().name);
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(*path, dir.Base() + "registro/" + GetParam().fileName);
  EXPECT_EQ(dir.Names("registro"), std::vector<std::string>{GetParam().fileName});
  EXPECT_LE(GetParam().fileName.size(), 255u) << "the file system's limit of a name";
  // The participant line keeps the name as typed, however long.
  EXPECT_EQ(ReadBytes(*path), record.Bytes());
}

INSTANTIATE_TEST_SUITE_P(
    Names, RecordFileName,
    ::testing::Values(NameCase{"P01", 417, "P01417.txt"}, NameCase{"Ana", 0, "Ana0.txt"},
                      NameCase{"Ana", 998, "Ana998.txt"}, NameCase{"Ana 2", 5, "Ana 25.txt"},
                      NameCase{"  ", 7, "  7.txt"}, NameCase{"a\\b/c", 12, "a_b_c12.txt"},
                      NameCase{"<x>:*?\"|", 1, "_x______1.txt"},
                      NameCase{std::string("t\ta\x01", 4) + std::string(1, '\0') + "z", 1,
                               "t_a__z1.txt"},
                      // Names made only of dots would make hidden files.
                      NameCase{".", 3, "_3.txt"}, NameCase{"..", 4, "__4.txt"},
                      NameCase{"...", 998, "___998.txt"}, NameCase{"a..", 4, "a..4.txt"},
                      NameCase{"Jo\xE3o", 12, "Jo\xC3\xA3o12.txt"},
                      NameCase{"\x80\xC7\xE3", 9,
                               "\xE2\x82\xAC\xC3\x87\xC3\xA3"
                               "9.txt"},
                      NameCase{"~#%&'.,;=+[]{}", 3, "~#%&'.,;=+[]{}3.txt"},
                      // Names longer than a file name may be are cut before the number, on a
                      // character's boundary, leaving room for three digits and ".txt".
                      NameCase{std::string(300, 'x'), 998, std::string(248, 'x') + "998.txt"},
                      NameCase{std::string(248, 'x'), 7, std::string(248, 'x') + "7.txt"},
                      NameCase{Times(100, kEuro), 5, Times(82, kEuroUtf8) + "5.txt"},
                      NameCase{"a" + Times(100, kEuro), 5, "a" + Times(82, kEuroUtf8) + "5.txt"},
                      NameCase{std::string(300, '.') + "x", 1, std::string(248, '_') + "1.txt"}));

TEST(RecordFileStem, ReplacesWhatAFileNameCannotHoldAndSpellsUtf8) {
  EXPECT_EQ(RecordFileStem(""), "");
  EXPECT_EQ(RecordFileStem("Maria Jos\xE9"), "Maria Jos\xC3\xA9");
  EXPECT_EQ(RecordFileStem("a/b\\c"), "a_b_c");
  EXPECT_EQ(RecordFileStem("\x1F\x7F"), "_\x7F") << "only codes below 32 are control characters";
}

// The room is what the caller adds after the stem; the stem and the room fill a file name at
// most.
TEST(RecordFileStem, LeavesTheRoomAskedForInAFileName) {
  const struct {
    std::string name;
    std::size_t room;
    std::string stem;
  } cases[] = {
      {std::string(300, 'x'), 7, std::string(248, 'x')},
      {std::string(300, 'x'), 20, std::string(235, 'x')},
      {std::string(235, 'x'), 20, std::string(235, 'x')},
      {std::string(236, 'x'), 20, std::string(235, 'x')},
      {"ab" + Times(100, kEuro), 20, "ab" + Times(77, kEuroUtf8)},  // 233 bytes: 236 cuts a euro
      {"\xE9" + std::string(300, 'x'), 0, "\xC3\xA9" + std::string(253, 'x')},
      {std::string(300, '.'), 7, std::string(248, '_')},
      {"..", 250, "__"},
      {"..x", 254, "_"},  // what is left of the name is only a dot
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + " room " + std::to_string(c.room));
    EXPECT_EQ(RecordFileStem(c.name, c.room), c.stem);
  }
}

TEST_F(RecordSave, EmptyNameWithOnlyTheProductLineWritesNothing) {
  EXPECT_EQ(Save(""), std::nullopt);
  EXPECT_TRUE(dir.Names("registro").empty());
  EXPECT_TRUE(random.asked.empty()) << "no number is drawn";
}

TEST_F(RecordSave, EmptyNameWithASessionIsSavedUnderTheNumberAlone) {
  AddSessionLines();
  random.Push({417});
  const auto path = Save("");
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(*path, dir.Base() + "registro/417.txt");
  EXPECT_EQ(ReadBytes(*path), record.Bytes());
}

TEST_F(RecordSave, BlankNameIsNotEmpty) {
  random.Push({8});
  EXPECT_EQ(Save(" "), dir.Base() + "registro/ 8.txt");
}

TEST_F(RecordSave, TakenNameDrawsAgainAmongTheNumbersNotTried) {
  WriteBytes(dir / "registro/P01417.txt", "an earlier session");
  AddSessionLines();
  // The second draw is below 998: the 417th of the numbers not yet tried, which is 418.
  random.Push({417, 417});
  const auto path = Save("P01");
  EXPECT_EQ(path, dir.Base() + "registro/P01418.txt");
  EXPECT_THAT(random.asked, ElementsAre("Below 999", "Below 998"));
  EXPECT_EQ(ReadBytes(dir / "registro/P01417.txt"), "an earlier session");
  EXPECT_EQ(ReadBytes(*path), record.Bytes());
}

// A stem and number that would name a device on Windows ("COM1.txt") are not used, on every
// system: the number is drawn again among those not tried.
struct DeviceNameCase {
  const char* name;
  std::vector<std::int32_t> draws;
  const char* saved;
  std::size_t asked;  // numbers drawn
  friend void PrintTo(const DeviceNameCase& c, std::ostream* os) { *os << c.name << c.saved; }
};

class DeviceName : public RecordSave, public ::testing::WithParamInterface<DeviceNameCase> {};

TEST_P(DeviceName, NumberIsDrawnAgainOnlyWhereTheNameWouldBeADevice) {
  AddSessionLines();
  random.Push(GetParam().draws);
  EXPECT_EQ(Save(GetParam().name), dir.Base() + "registro/" + GetParam().saved);
  EXPECT_EQ(random.asked.size(), GetParam().asked);
  EXPECT_EQ(dir.Names("registro"), std::vector<std::string>{GetParam().saved});
}

INSTANTIATE_TEST_SUITE_P(
    RecordSave, DeviceName,
    ::testing::Values(DeviceNameCase{"COM", {1, 0}, "COM0.txt", 2},
                      DeviceNameCase{"com", {9, 9}, "com10.txt", 2},
                      DeviceNameCase{"Lpt", {4, 3, 996}, "Lpt998.txt", 3},
                      DeviceNameCase{"COM", {0}, "COM0.txt", 1},
                      DeviceNameCase{"COM", {10}, "COM10.txt", 1},
                      DeviceNameCase{"CON", {1}, "CON1.txt", 1},
                      DeviceNameCase{"COMA", {1}, "COMA1.txt", 1},
                      DeviceNameCase{"LPT ", {1}, "LPT 1.txt", 1}));

TEST_F(RecordSave, AFolderUnderTheNameCountsAsTaken) {
  fs::create_directory(dir / "registro/P015.txt");
  random.Push({5, 0});
  EXPECT_EQ(Save("P01"), dir.Base() + "registro/P010.txt");
  EXPECT_TRUE(fs::is_directory(dir / "registro/P015.txt"));
}

TEST_F(RecordSave, AllNumbersTakenFailsNamingTheLastTriedAndSayingWhy) {
  for (int n = 0; n < 999; ++n) {
    WriteBytes(dir / ("registro/P01" + std::to_string(n) + ".txt"), "");
  }
  AddSessionLines();
  const std::string before = record.Bytes();
  // Drawing the first number not yet tried each time walks 0, 1, ..., 998.
  random.Push(std::vector<std::int32_t>(999, 0));
  try {
    Save("P01");
    FAIL() << "saving succeeded";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Message(), "Cannot create file " + dir.Base() +
                                     "registro/P01998.txt: todos os números de 0 a 998 já "
                                     "estão em uso para este nome nesta pasta");
  }
  EXPECT_EQ(random.asked.size(), 999u);
  EXPECT_EQ(random.asked.back(), "Below 1");
  EXPECT_EQ(record.Bytes(), before);
  EXPECT_EQ(dir.Names("registro").size(), 999u);
  EXPECT_EQ(ReadBytes(dir / "registro/P01417.txt"), "");
}

TEST_F(RecordSave, MissingFolderFailsWithTheFullPathAndIsNotCreated) {
  fs::remove(dir / "registro");
  AddSessionLines();
  const std::string before = record.Bytes();
  random.Push({417});
  try {
    Save("P01");
    FAIL() << "saving succeeded";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(),
                 ("Cannot create file " + dir.Base() + "registro/P01417.txt").c_str());
  }
  EXPECT_FALSE(fs::exists(dir / "registro"));
  EXPECT_EQ(record.Bytes(), before);

  // Once the folder is there, saving again draws a new number and succeeds.
  fs::create_directory(dir / "registro");
  random.Push({3});
  EXPECT_EQ(Save("P01"), dir.Base() + "registro/P013.txt");
  EXPECT_EQ(ReadBytes(dir / "registro/P013.txt"), before);
}

TEST_F(RecordSave, FolderThatIsAFileFails) {
  fs::remove(dir / "registro");
  WriteBytes(dir / "registro", "not a folder");
  random.Push({1});
  EXPECT_THROW(Save("P01"), Failure);
  EXPECT_EQ(ReadBytes(dir / "registro"), "not a folder");
}

#ifndef _WIN32
// A full disk is made with a limit of file sizes, which Windows does not have.
TEST_F(RecordSave, FullDiskFailsAndLeavesNoFileCutShort) {
  for (int i = 0; i < 100; ++i) record.AddLine(recordlines::Trial(i));
  const std::string before = record.Bytes();
  random.Push({417});
  {
    testkit::FileSizeLimit limit(64);
    try {
      Save("P01");
      FAIL() << "saving succeeded";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.Message(), "Stream write error " + dir.Base() + "registro/P01417.txt");
    }
  }
  EXPECT_TRUE(dir.Names("registro").empty()) << "neither the record nor a temporary file";
  EXPECT_EQ(record.Bytes(), before);
}
#endif  // _WIN32

}  // namespace
}  // namespace vantiro
