// The staged program folder holds every file the programs look for, under its exact name.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "staged_folder.h"

namespace vantiro::media_tests {
namespace {

// Collects names as the directory lists them, so the later lookup is case-sensitive even on a file
// system that ignores case when opening files.
std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Staged(folder))) {
    // An empty file is left out, so it fails the check just as an absent one does.
    if (entry.is_regular_file() && entry.file_size() > 0) {
      names.insert(entry.path().filename().string());
    }
  }
  return names;
}

void ExpectFilesIn(const std::string& folder, const std::vector<std::string>& expected) {
  // The assertion leaves this helper before NamesIn runs, whose directory iterator would throw on
  // a missing folder.
  ASSERT_TRUE(std::filesystem::is_directory(Staged(folder))) << Staged(folder);
  const std::set<std::string> names = NamesIn(folder);
  // Only the expected names are looked up, so extra files in the folder do not fail the test.
  for (const std::string& name : expected) {
    EXPECT_TRUE(names.count(name)) << folder << "/" << name << " is missing or empty";
  }
}

TEST(StagedFolder, MidiaHoldsEveryMediaFileOfTheScreenUnderItsExactName) {
  ExpectFilesIn("midia", {"fundoa.jpg", "fundob.jpg", "certoA.jpg", "fimsessao.jpg", "0.bmp",
                          "1.bmp", "2.bmp", "3.bmp", "4.bmp", "5.bmp", "6.bmp", "7.bmp", "8.bmp",
                          "9.bmp", "10.bmp", "musica.mid", "certoa.wav", "quica.wav"});
}

// The leading bytes tell the contents apart: FF D8 opens a JPEG, RIFF a WAV.
TEST(StagedFolder, FeedbackPictureAndRightAnswerSoundAreTwoFilesDifferingOnlyInCase) {
  // "certoA.jpg" and "certoa.wav": neither may have replaced the other.
  EXPECT_EQ(ReadStaged("midia/certoA.jpg").substr(0, 2), "\xFF\xD8");
  EXPECT_EQ(ReadStaged("midia/certoa.wav").substr(0, 4), "RIFF");
}

TEST(StagedFolder, ProtocolosHoldsTheSampleProtocolsAndTheInstructionPicture) {
  ExpectFilesIn("protocolos", {"demonstracao.txt", "exemplo_duas_condicoes.txt", "instrucoes.jpg"});
}

TEST(StagedFolder, RecordFolderExists) {
  EXPECT_TRUE(std::filesystem::is_directory(Staged("registro")));
}

}  // namespace
}  // namespace vantiro::media_tests
