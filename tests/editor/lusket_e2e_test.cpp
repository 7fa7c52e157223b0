// End to end: the staged lusket, copied out of the program folder, runs on a private X display
// and is driven with real X input to build and save a protocol; the saved file is then read
// through the core as the runner reads it, and run through a whole session.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "protocol/protocol.h"
#include "protocol/text_line_store.h"
#include "record/session_record.h"
#include "session/sequencer.h"
#include "session_fixture.h"
#include "temp_folder.h"
#include "wait_until.h"
#include "x_display.h"

namespace vantiro {
namespace {

namespace fs = std::filesystem;

// Places in the window's coordinates (no window manager draws a frame on the test display): the
// middle of each control, GroupBox1's controls offset by the group's own place (8, 8).
struct Spot {
  int x;
  int y;
};
constexpr Spot kMostraaju{8 + 16 + 120, 8 + 120 + 14};
constexpr Spot kAf2{8 + 144 + 56, 8 + 184 + 14};
constexpr Spot kAjubase{8 + 16 + 120, 8 + 248 + 14};
constexpr Spot kResetat{8 + 16 + 120, 8 + 312 + 14};
constexpr Spot kEncerra{8 + 16 + 120, 8 + 376 + 14};
constexpr Spot kAdicionar{8 + 16 + 120, 8 + 416 + 16};
constexpr Spot kTtext{288 + 128, 16 + 14};
constexpr Spot kRecuperar{288 + 128, 48 + 16};
constexpr Spot kSalvar{288 + 128, 440 + 16};
constexpr Spot kProtmemo{288 + 128, 96 + 130};

constexpr const char* kEditorWindow = "^Criador de protocolos - Vantiro 2\\.0$";
constexpr const char* kErrorBox = "^Criador de protocolos$";

class LusketEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = temp_ / "";
    fs::copy(VANTIRO_APP_DIR, folder_ / "app", fs::copy_options::recursive);
    savedProtocol_ = folder_ / "protocolo_e2e.txt";
  }

  // Waits until the dialog that window opened has shown and holds the keyboard's focus: keys
  // typed before then would be lost. False when it did not in time.
  bool WaitForDialog(unsigned long window) {
    const unsigned long dialog = x_.WaitForWindow(".", window);
    if (dialog == 0) return false;
    return testing::WaitUntil(
        [&] {
          const std::optional<std::string> focus = x_.Xdotool({"getwindowfocus"});
          return focus && std::strtoul(focus->c_str(), nullptr, 10) == dialog;
        },
        std::chrono::seconds(10), std::chrono::milliseconds(20));
  }

  // Replaces the text of the field at spot by text, as the user would.
  void Retype(unsigned long window, Spot spot, const std::string& text) {
    x_.Click(window, spot.x, spot.y);
    x_.Key("ctrl+a");
    x_.Type(text);
  }

  testing::TempFolder temp_;
  testing::XDisplay x_;
  fs::path folder_;
  fs::path savedProtocol_;  // the protocol the editor saved, ready to be run
};

TEST_F(LusketEndToEnd, BuildsAndSavesAProtocolThatTheCoreReads) {
  const int lusket = x_.Start(folder_ / "app" / "lusket", folder_ / "app");
  const unsigned long window = x_.WaitForWindow(kEditorWindow);
  ASSERT_NE(window, 0u) << "the editor's window did not show";

  // Block 1: the fields as they start, but the second fixed delay 10.
  Retype(window, kAf2, "10");
  x_.Click(window, kAdicionar.x, kAdicionar.y);
  // Block 2: only the fixed alternative, 5 and 5, base 8, reset, condition end.
  Retype(window, kMostraaju, "nao");
  Retype(window, kAf2, "5");
  Retype(window, kAjubase, "8");
  Retype(window, kResetat, "sim");
  Retype(window, kEncerra, "sim");
  x_.Click(window, kAdicionar.x, kAdicionar.y);

  // Edited by hand in the protocol box: the last break and letter taken back and typed again.
  x_.Click(window, kProtmemo.x, kProtmemo.y);
  x_.Key("ctrl+End");
  x_.Key("BackSpace");
  x_.Key("BackSpace");
  x_.Type("m");
  x_.Key("Return");

  // A failing recall shows the program's error box, captioned with its title.
  Retype(window, kTtext, "abc");
  x_.Click(window, kRecuperar.x, kRecuperar.y);
  const unsigned long box = x_.WaitForWindow(kErrorBox);
  ASSERT_NE(box, 0u) << "no error box";
  x_.Key("Return");
  ASSERT_TRUE(x_.WaitForNoWindow(kErrorBox));

  // Saved through the real dialog, by typing the file's path.
  x_.Click(window, kSalvar.x, kSalvar.y);
  ASSERT_TRUE(WaitForDialog(window)) << "no save dialog with the keyboard's focus";
  x_.Type(savedProtocol_.string());
  x_.Key("Return");
  ASSERT_TRUE(testing::WaitUntil([&] { return fs::exists(savedProtocol_); }, std::chrono::seconds(20)))
      << "nothing saved";
  EXPECT_TRUE(x_.Running(lusket));

  EXPECT_EQ(testing::ReadBytes(savedProtocol_),
            "---tentativa 1\r\nsim\r\nsim\r\n5\r\n10\r\n10\r\nnao\r\nnao\r\n"
            "---tentativa 2\r\nsim\r\nnao\r\n5\r\n5\r\n8\r\nsim\r\nsim\r\n");

  // Read block by block, as the runner reads it.
  TextLineStore store;
  Tprotocol protocol(store);
  protocol.LoadProtocol(savedProtocol_.string());
  EXPECT_EQ(protocol.CompleteBlocks(), 2);
  EXPECT_EQ(protocol.ReadBlock(1), (Ttrialblock{true, true, 5, 10, 10, false, false}));
  EXPECT_EQ(protocol.ReadBlock(2), (Ttrialblock{true, false, 5, 5, 8, true, true}));
  EXPECT_FALSE(protocol.HasBlock(3));

  // Run to the end of a session as the runner runs it: trial 1 a free choice of the fixed
  // alternative (delay 10) answered right; block 2 ends the condition, so an 8-second pause comes
  // first; trial 2 offers the fixed alternative only (delay 5) and is answered wrong.
  Tsessionrecord record;
  testing::RecordingScreen screen;
  testing::ScriptedRandom random;
  testing::FixedClock clock;
  Tsequencer sequencer(protocol, record, screen, random, clock);
  auto tickWhileRunning = [&] {
    for (int guard = 0; screen.tickRunning && guard < 100; ++guard) sequencer.Tick();
  };
  auto playTrial = [&](std::int32_t fixedDraw, int secondPick) {
    random.Push({fixedDraw});
    sequencer.Choose(1);
    random.Push(testing::TaskDraws({1, 2, 3, 4, 5}, 1, 2, testing::kAllMove));
    tickWhileRunning();
    ASSERT_EQ(screen.page, "eloA");
    sequencer.PickNumber(1);
    sequencer.PickNumber(secondPick);
    tickWhileRunning();
  };
  sequencer.StartTrials();
  ASSERT_EQ(screen.page, "elo1");
  playTrial(1, 2);
  EXPECT_EQ(screen.page, "elo1");
  EXPECT_EQ(sequencer.state.trialno, 2);
  playTrial(0, 3);
  EXPECT_EQ(screen.page, "fim");
  EXPECT_EQ(random.Left(), 0u);

  std::vector<std::string> lines;
  for (std::int64_t i = 0; i < record.LineCount(); ++i) lines.push_back(record.LineAt(i));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Vantiro 1.0", "-----", "Tentativa 1", "Escolha: FIXO", "Atraso: 10",
                       "Soma: 3", "Escolheu 1 e 2 (correto)", "-----", "FIM DA CONDI\xC7\xC3O",
                       "Pontos elo A: 1", "Pontos elo B: 0", "-----", "-----", "Tentativa 2",
                       "Escolha: FIXO", "Atraso: 5", "Soma: 3", "Escolheu 1 e 3 (errado)",
                       "-----", "Fim da sess\xE3o: 10:05:31"}));
}

// The dialogs open in the protocols of the program folder, whatever the working folder: the one
// named on the command line, or else the one beside the program. A protocol saved under a bare
// name lands there, and nowhere else.
TEST_F(LusketEndToEnd, DialogsOpenInTheProgramFoldersProtocols) {
  const fs::path lab = folder_ / "laboratorio 1";
  fs::create_directories(lab / "protocolos");
  const struct {
    const char* name;
    std::vector<std::string> args;
    fs::path protocols;
  } cases[] = {
      {"the folder named", {"--pasta", lab.string()}, lab / "protocolos"},
      {"the program's own", {}, folder_ / "app" / "protocolos"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int lusket = x_.Start(folder_ / "app" / "lusket", folder_, c.args);
    const unsigned long window = x_.WaitForWindow(kEditorWindow);
    ASSERT_NE(window, 0u) << "the editor's window did not show";

    x_.Click(window, kAdicionar.x, kAdicionar.y);
    x_.Click(window, kSalvar.x, kSalvar.y);
    ASSERT_TRUE(WaitForDialog(window)) << "no save dialog with the keyboard's focus";
    x_.Type("novo.txt");
    x_.Key("Return");
    const fs::path saved = c.protocols / "novo.txt";
    ASSERT_TRUE(testing::WaitUntil([&] { return fs::exists(saved); }, std::chrono::seconds(20)))
        << "not saved in " << c.protocols;
    EXPECT_FALSE(fs::exists(folder_ / "novo.txt"));
    EXPECT_FALSE(fs::exists(folder_ / "app" / "novo.txt"));
    EXPECT_EQ(testing::ReadBytes(saved),
              "---tentativa 1\r\nsim\r\nsim\r\n5\r\n5\r\n10\r\nnao\r\nnao\r\n");
    x_.Kill(lusket);
  }
}

}  // namespace
}  // namespace vantiro
