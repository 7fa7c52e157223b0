// End to end: the staged tobrin on a lab's two monitors (Xorg's dummy driver, a virtual screen of
// 2048 x 768 split into "esquerda", the primary one, and "direita"). The experimenter's setup
// window stands on the left monitor, or on the right one when the left is named; the participant
// plays a trial with real X input on the experiment screen, which covers the other monitor, or the
// one named with --tela. The error box of a failure that stops the session stands on the
// experimenter's monitor.
#include <gtest/gtest.h>

#include <filesystem>

#include "one_trial_session.h"
#include "tobrin_driver.h"

namespace vantiro {
namespace {

using std::chrono::seconds;
using testing::TobrinDriver;
using testing::Tmonitors;

constexpr int kMonitorWidth = 1024;
constexpr int kMonitorHeight = 768;

struct Case {
  std::string name;
  std::vector<std::string> args;
  int participantLeft;  // the left edge of the monitor the experiment must cover
  int setupLeft;        // the left edge of the monitor the setup window must stand on
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class TobrinOnTwoMonitors : public ::testing::TestWithParam<Case> {};

TEST_P(TobrinOnTwoMonitors, TheTrialIsPlayedOnTheParticipantsMonitor) {
  TobrinDriver tobrin(VANTIRO_APP_DIR, Tmonitors::kTwo);
  tobrin.Write("protocolos/e2e.txt", testing::kOneTrialProtocol);
  tobrin.SetParticipantMonitor(GetParam().participantLeft, 0, kMonitorWidth, kMonitorHeight);
  tobrin.Start(GetParam().args);
  ASSERT_GE(tobrin.WaitForSetupWindow().count(), 0) << "the setup window did not show";
  const auto setup = tobrin.SetupWindowPlace();
  ASSERT_TRUE(setup.has_value());
  const int setupLeft = GetParam().setupLeft;
  EXPECT_GE(setup->first, setupLeft);
  EXPECT_LT(setup->first + 371, setupLeft + kMonitorWidth)
      << "the setup window is not on the experimenter's monitor";

  // Every click of the participant lands on the page area centred on the monitor expected: the
  // trial runs to its end only when the experiment screen covers it.
  bool right = false;
  ASSERT_EQ(testing::PlayOneTrialSession(tobrin, "e2e.txt", tobrin.App("protocolos/instrucoes.jpg"),
                                         &right),
            "");
  // The view of the session stands on the experimenter's monitor, beside the setup window.
  const std::optional<TobrinDriver::Place> view = tobrin.WindowPlace("^Acompanhamento da sess");
  ASSERT_TRUE(view.has_value()) << "the view did not show";
  EXPECT_GE(view->x, setupLeft);
  EXPECT_LE(view->x + view->width, setupLeft + kMonitorWidth)
      << "the view is not on the experimenter's monitor";
  const auto desk = tobrin.SetupWindowPlace();
  ASSERT_TRUE(desk.has_value());
  EXPECT_TRUE(view->x >= desk->first + 371 || view->x + view->width <= desk->first)
      << "the view at " << view->x << ", " << view->width << " wide, covers the setup window at "
      << desk->first;
  EXPECT_TRUE(tobrin.CloseSetupWindow(seconds(10))) << "the program did not end with its setup window";
  EXPECT_EQ(testing::CheckOneTrialRecordIn(tobrin.App("registro"), "e2e.txt", right), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, TobrinOnTwoMonitors,
                         ::testing::Values(Case{"TheOtherMonitor", {}, kMonitorWidth, 0},
                                           // The setup window leaves the monitor named.
                                           Case{"TheOneNamed", {"--tela", "1"}, 0, kMonitorWidth}),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// The number pictures are missing: the first number task stops the session with an error box,
// which stands on the left monitor, with the setup window, while the experiment covers the right.
TEST(TobrinStopOnTwoMonitors, TheErrorBoxStandsOnTheExperimentersMonitor) {
  TobrinDriver tobrin(VANTIRO_APP_DIR, Tmonitors::kTwo);
  tobrin.Write("protocolos/e2e.txt", testing::kOneTrialProtocol);
  for (int n = 0; n <= 10; ++n) {
    std::filesystem::remove(tobrin.App("midia/" + std::to_string(n) + ".bmp"));
  }
  tobrin.SetParticipantMonitor(kMonitorWidth, 0, kMonitorWidth, kMonitorHeight);
  tobrin.Start();
  ASSERT_GE(tobrin.WaitForSetupWindow().count(), 0) << "the setup window did not show";
  tobrin.FillIn("Crianca 1", "7", "Rui");
  ASSERT_TRUE(tobrin.OpenProtocol("e2e.txt"));
  ASSERT_TRUE(tobrin.OpenInstructions(tobrin.App("protocolos/instrucoes.jpg")));
  ASSERT_TRUE(tobrin.StartSession()) << "the instruction page did not show";
  tobrin.ClickPage(TobrinDriver::kInstructions);
  ASSERT_TRUE(tobrin.WaitForPage("elo1", 1, seconds(10))) << "the choice page did not show";
  tobrin.ClickPage(TobrinDriver::kPictureA);  // the task starts a second later
  const std::optional<TobrinDriver::Place> box = tobrin.WindowPlace("^Tobrin$");
  ASSERT_TRUE(box.has_value()) << "no error box";
  EXPECT_GE(box->x, 0);
  EXPECT_LE(box->x + box->width, kMonitorWidth) << "the box is not on the experimenter's monitor";
  EXPECT_GT(box->width, 100);
  ASSERT_TRUE(tobrin.x().DismissBox("^Tobrin$", seconds(5)));
  EXPECT_TRUE(tobrin.CloseSetupWindow(seconds(10))) << "the program did not end";
}

// The screens as Qt sees them on the display, and a screen that does not exist refused before any
// window opens.
TEST(TobrinScreenOptions, ListTheMonitorsAndRefuseOneThatDoesNotExist) {
  TobrinDriver tobrin(VANTIRO_APP_DIR, Tmonitors::kTwo);
  const std::string program = tobrin.App("tobrin").string();
  EXPECT_EQ(tobrin.RunOnDisplay({program, "--telas"}),
            "1: esquerda, 1024 x 768, na posição 0, 0, principal\n"
            "2: direita, 1024 x 768, na posição 1024, 0\n");
  const std::optional<std::string> refused =
      tobrin.RunOnDisplay({"sh", "-c", "\"$0\" --tela 3 2>&1 >/dev/null; echo \"status $?\"", program});
  ASSERT_TRUE(refused.has_value());
  EXPECT_NE(refused->find("tobrin: a tela 3 não existe; o sistema tem 2 telas (tobrin --telas as lista)\n"
                          "Uso: tobrin [--pasta PASTA] [--tela N]\n"),
            std::string::npos)
      << *refused;
  EXPECT_NE(refused->find("status 2\n"), std::string::npos) << *refused;
}

}  // namespace
}  // namespace vantiro
