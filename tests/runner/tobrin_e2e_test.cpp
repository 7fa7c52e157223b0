// End to end: the staged tobrin, copied out of the program folder, runs on a private X display.
// The experimenter types the names, opens a protocol and the sample instruction picture through
// the real dialogs and starts; the participant clicks through a whole trial with real X input;
// closing the setup window writes the record, which is then read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "x_client.h"
#include "x_display.h"

namespace vantiro {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The test display is 1280 x 1024: the page area stands at ((1280 - 784) / 2, (1024 - 561) / 2).
constexpr int kPageLeft = 248;
constexpr int kPageTop = 231;

struct Spot {
  int x;
  int y;
};
// The setup window's controls, in its client coordinates (no window manager frames it here):
// the middle of each, inside its group box.
constexpr Spot kNome{16 + 16 + 92, 80 + 40 + 11};
constexpr Spot kIdade{16 + 216 + 52, 80 + 40 + 11};
constexpr Spot kExperimentador{16 + 16 + 152, 80 + 88 + 11};
constexpr Spot kProtocolOpen{16 + 16 + 152, 216 + 144 + 12};
constexpr Spot kInstructionsOpen{16 + 16 + 152, 408 + 32 + 12};
constexpr Spot kStart{16 + 168, 520 + 12};
// The experiment screen's places, in page coordinates.
constexpr Spot kInstructions{392, 280};
constexpr Spot kPictureA{128 + 88, 288 + 72};
constexpr Spot kProbe{4, 556};  // near the page's bottom-left corner
// The middle of numbers 1 and 2 where every task starts them.
constexpr Spot kNumber1{344 + 51, 96 + 51};
constexpr Spot kNumber2{160 + 51, 208 + 51};

constexpr std::uint32_t kWhite = 0xFFFFFF;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class TobrinEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("tobrin_e2e_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy(VANTIRO_APP_DIR, folder_ / "app", fs::copy_options::recursive);
    for (const auto& record : fs::directory_iterator(folder_ / "app" / "registro")) {
      fs::remove(record.path());
    }
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path App(const std::string& relpath) const { return folder_ / "app" / relpath; }

  void Retype(unsigned long window, Spot spot, const std::string& text) {
    x_.Click(window, spot.x, spot.y);
    x_.Type(text);
  }
  // Chooses a file through the open dialog that the button at spot shows, typing its path.
  void OpenThrough(unsigned long window, Spot spot, const fs::path& file) {
    x_.Click(window, spot.x, spot.y);
    ASSERT_NE(x_.WaitForWindow(".", window), 0u) << "no open dialog";
    std::this_thread::sleep_for(milliseconds(300));
    x_.Key("ctrl+a");
    x_.Type(file.string());
    x_.Key("Return");
    std::this_thread::sleep_for(milliseconds(500));
  }
  // A click of the participant at a point of the page area (the screen is at the origin).
  void ClickPage(Spot spot) {
    x_.Xdotool({"mousemove", std::to_string(kPageLeft + spot.x), std::to_string(kPageTop + spot.y),
                "click", "1"});
  }
  std::uint32_t PagePixel(Spot spot) { return client_->Pixel(kPageLeft + spot.x, kPageTop + spot.y); }

  testing::XDisplay x_;
  std::unique_ptr<testing::XClient> client_ = std::make_unique<testing::XClient>(x_.display());
  fs::path folder_;
};

TEST_F(TobrinEndToEnd, RunsATrialWithRealInputAndSavesTheRecordOnClose) {
  // One block offering both alternatives, a fixed delay of 1 second.
  {
    std::ofstream protocol(App("protocolos/e2e.txt"), std::ios::binary);
    protocol << "---tentativa 1\r\nsim\r\nsim\r\n1\r\n1\r\n4\r\nnao\r\nnao\r\n";
  }
  const int tobrin = x_.Start(App("tobrin"), App(""));
  const unsigned long config = x_.WaitForWindow("^Vantiro 2\\.0$");
  ASSERT_NE(config, 0u) << "the setup window did not show";

  Retype(config, kNome, "Crianca 1");
  Retype(config, kIdade, "7");
  Retype(config, kExperimentador, "Rui");
  OpenThrough(config, kProtocolOpen, App("protocolos/e2e.txt"));
  OpenThrough(config, kInstructionsOpen, App("protocolos/instrucoes.jpg"));
  x_.Click(config, kStart.x, kStart.y);

  // The instruction picture fills the screen's page area; a click on it shows the choice.
  std::this_thread::sleep_for(milliseconds(800));
  ClickPage(kInstructions);
  std::this_thread::sleep_for(milliseconds(500));
  ClickPage(kPictureA);
  // The waiting page is white where the task's background will show.
  ASSERT_TRUE(client_->WaitForPixel(kPageLeft + kProbe.x, kPageTop + kProbe.y, kWhite, seconds(3)))
      << "the waiting page did not show";
  ASSERT_TRUE(client_->WaitForPixelNot(kPageLeft + kProbe.x, kPageTop + kProbe.y, kWhite, seconds(5)))
      << "the number task did not start";
  // The numbers start moving from their places: two clicks at once stop two of them.
  ClickPage(kNumber1);
  ClickPage(kNumber2);
  // The blank page follows the answer, then the feedback or not, then the end page.
  ASSERT_TRUE(client_->WaitForPixel(kPageLeft + kProbe.x, kPageTop + kProbe.y, kWhite, seconds(3)))
      << "the task did not end";
  std::this_thread::sleep_for(seconds(6));

  client_->RequestClose(config);
  for (int i = 0; i < 100 && x_.Running(tobrin); ++i) std::this_thread::sleep_for(milliseconds(100));
  EXPECT_FALSE(x_.Running(tobrin)) << "the program did not end with its setup window";

  std::vector<fs::path> records;
  for (const auto& record : fs::directory_iterator(App("registro"))) records.push_back(record.path());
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
