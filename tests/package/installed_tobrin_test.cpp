// The installed package, as a user of the machine meets it: run by scripts/package --check as a
// user with a fresh home, never by the test suite. tobrin is started from the PATH, as the menu
// entry starts it, on a private X display; the user's program folder ~/Vantiro must appear with
// the media, the sample protocols and an empty record folder; a one-trial session is driven with
// real input, and its record must be written into ~/Vantiro/registro/ when the setup window
// closes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "one_trial_session.h"
#include "tobrin_driver.h"

namespace vantiro {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;
using testing::TobrinDriver;

TEST(InstalledTobrin, MakesTheUsersFolderAndWritesTheRecordThere) {
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  const fs::path folder = fs::path(home) / "Vantiro";
  ASSERT_FALSE(fs::exists(folder)) << "the home is not fresh: " << folder;

  TobrinDriver tobrin("tobrin", home, folder);
  tobrin.Start();
  ASSERT_GE(tobrin.WaitForSetupWindow().count(), 0) << "the setup window did not show";
  for (const char* file : {"midia/fundoa.jpg", "midia/10.bmp", "midia/musica.mid",
                           "protocolos/demonstracao.txt", "protocolos/instrucoes.jpg"}) {
    EXPECT_TRUE(fs::is_regular_file(folder / file)) << file;
  }
  ASSERT_TRUE(fs::is_directory(folder / "registro"));
  EXPECT_TRUE(testing::FilesIn(folder / "registro").empty());

  std::ofstream(folder / "protocolos" / "e2e.txt", std::ios::binary) << testing::kOneTrialProtocol;
  // The protocol dialog opens in the user's protocols: the bare name finds the file.
  bool right = false;
  ASSERT_EQ(testing::PlayOneTrialSession(tobrin, "e2e.txt", folder / "protocolos" / "instrucoes.jpg",
                                         &right),
            "");
  EXPECT_TRUE(tobrin.CloseSetupWindow(seconds(10))) << "the program did not end with its setup window";

  EXPECT_EQ(testing::CheckOneTrialRecordIn(folder / "registro", "e2e.txt", right), "");
}

}  // namespace
}  // namespace vantiro
