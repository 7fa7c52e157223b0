// End to end: the staged tobrin, copied out of the program folder, runs on a private X display.
// The experimenter types the names, opens a protocol and the sample instruction picture through
// the real dialogs and starts; the participant clicks through a whole trial with real X input;
// closing the setup window ends the program and writes the record, which is then read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "one_trial_session.h"
#include "tobrin_driver.h"

namespace vantiro {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;
using testing::TobrinDriver;

TEST(TobrinEndToEnd, RunsATrialWithRealInputAndSavesTheRecordOnClose) {
  TobrinDriver tobrin(VANTIRO_APP_DIR);
  tobrin.Write("protocolos/e2e.txt", testing::kOneTrialProtocol);
  tobrin.Start();
  ASSERT_GE(tobrin.WaitForSetupWindow().count(), 0) << "the setup window did not show";

  // The protocol dialog opens in "protocolos" beside the program: the bare name finds the file.
  bool right = false;
  ASSERT_EQ(testing::PlayOneTrialSession(tobrin, "e2e.txt", tobrin.App("protocolos/instrucoes.jpg"),
                                         &right),
            "");

  EXPECT_TRUE(tobrin.CloseSetupWindow(seconds(10))) << "the program did not end with its setup window";
  const std::vector<fs::path> records = testing::FilesIn(tobrin.App("registro"));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_TRUE(std::regex_match(records[0].filename().string(), std::regex("Crianca 1[0-9]{1,3}\\.txt")))
      << records[0];
  const std::string record = testing::ReadBytes(records[0]);
  EXPECT_TRUE(testing::IsOneTrialRecord(record, "e2e.txt", right)) << (right ? "right" : "wrong")
                                                                   << ":\n" << record;
}

// The program folder named on the command line takes the place of the program's own: the media
// are moved out of the copied program folder into a lab folder elsewhere, so the session can only
// run from there, and its record must be written there.
TEST(TobrinEndToEnd, WorksInTheFolderNamedOnTheCommandLine) {
  TobrinDriver tobrin(VANTIRO_APP_DIR);
  const fs::path lab = tobrin.App("../laboratorio 1");
  fs::create_directories(lab / "registro");
  fs::rename(tobrin.App("midia"), lab / "midia");
  fs::rename(tobrin.App("protocolos"), lab / "protocolos");
  std::ofstream(lab / "protocolos" / "e2e.txt", std::ios::binary) << testing::kOneTrialProtocol;
  tobrin.Start({"--pasta", lab.string()});
  ASSERT_GE(tobrin.WaitForSetupWindow().count(), 0) << "the setup window did not show";

  // The protocol dialog opens in the named folder's "protocolos".
  bool right = false;
  ASSERT_EQ(testing::PlayOneTrialSession(tobrin, "e2e.txt", lab / "protocolos" / "instrucoes.jpg",
                                         &right),
            "");

  EXPECT_TRUE(tobrin.CloseSetupWindow(seconds(10))) << "the program did not end with its setup window";
  EXPECT_TRUE(testing::FilesIn(tobrin.App("registro")).empty());
  EXPECT_EQ(testing::CheckOneTrialRecordIn(lab / "registro", "e2e.txt", right), "");
}

}  // namespace
}  // namespace vantiro
