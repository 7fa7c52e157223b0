// End to end: the staged tobrin, copied out of the program folder, runs on a private X display.
// The experimenter types the names, opens a protocol and the sample instruction picture through
// the real dialogs and starts; the participant clicks through a whole trial with real X input;
// closing the setup window ends the program and writes the record, which is then read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "tobrin_driver.h"

namespace vantiro {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;
using testing::TobrinDriver;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(TobrinEndToEnd, RunsATrialWithRealInputAndSavesTheRecordOnClose) {
  TobrinDriver tobrin(VANTIRO_APP_DIR);
  // One block offering both alternatives, a fixed delay of 1 second.
  tobrin.Write("protocolos/e2e.txt", "---tentativa 1\r\nsim\r\nsim\r\n1\r\n1\r\n4\r\nnao\r\nnao\r\n");
  tobrin.Start();
  ASSERT_GE(tobrin.WaitForSetupWindow().count(), 0) << "the setup window did not show";

  tobrin.FillIn("Crianca 1", "7", "Rui");
  // The protocol dialog opens in "protocolos" beside the program: the bare name finds the file.
  tobrin.OpenProtocol("e2e.txt");
  tobrin.OpenInstructions(tobrin.App("protocolos/instrucoes.jpg"));
  tobrin.StartSession();
  // A click on the instruction picture shows the choice; the fixed alternative is chosen.
  tobrin.ClickPage(TobrinDriver::kInstructions);
  std::this_thread::sleep_for(milliseconds(500));
  tobrin.ClickPage(TobrinDriver::kPictureA);
  ASSERT_TRUE(tobrin.WaitForTask(seconds(5))) << "the number task did not start";
  tobrin.PickTwo();
  ASSERT_TRUE(tobrin.WaitForTaskEnd(seconds(3))) << "the task did not end";
  // The blank page, the feedback after a right answer, then the end page.
  std::this_thread::sleep_for(seconds(5));

  EXPECT_TRUE(tobrin.CloseSetupWindow(seconds(10))) << "the program did not end with its setup window";
  std::vector<fs::path> records;
  for (const auto& record : fs::directory_iterator(tobrin.App("registro"))) {
    records.push_back(record.path());
  }
  ASSERT_EQ(records.size(), 1u);
  EXPECT_TRUE(std::regex_match(records[0].filename().string(), std::regex("Crianca 1[0-9]{1,3}\\.txt")))
      << records[0];
  const std::string record = ReadBytes(records[0]);
  const std::regex expected(
      "Vantiro 1\\.0\r\n"
      "Participante: Crianca 1, 7 anos\r\n"
      "Experimentador: Rui\r\n"
      "Sess\xE3o realizada em [^\r\n]+, [0-9]{1,2}:[0-9]{2}:[0-9]{2}[^\r\n]*\r\n"
      "Protocolo: e2e\\.txt\r\n"
      "Instru\xE7\xF5" "es: instrucoes\\.jpg\r\n"
      "Marcardor de pontos n\xE3o vis\xEDvel\\.\r\n"
      "-----\r\n"
      "Tentativa 1\r\n"
      "Escolha: FIXO\r\n"
      "Atraso: 1\r\n"
      "Soma: [0-9]+\r\n"
      "Escolheu [0-9]+ e [0-9]+ \\((correto|errado)\\)\r\n"
      "-----\r\n"
      "Fim da sess\xE3o: [^\r\n]+\r\n");
  EXPECT_TRUE(std::regex_match(record, expected)) << record;
}

}  // namespace
}  // namespace vantiro
