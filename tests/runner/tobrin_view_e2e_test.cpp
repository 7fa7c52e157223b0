// End to end: the staged tobrin on a private X display with one screen. At the start the view of
// the session shows, but behind the experiment screen and without the focus; once the window
// manager's close command hid the screen, the experimenter holds the session and lets it go on
// with real clicks in the view, and brings the screen back; the trial then ends as ever, and the
// timing file tells the hold. The experimenter's chord on the experiment screen, typed on the
// keyboard, holds the session and lets it go on, the screen keeping the focus and the view staying
// behind it.
#include <gtest/gtest.h>

#include <regex>

#include "one_trial_session.h"
#include "tobrin_driver.h"
#include "wait_until.h"

namespace vantiro {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using testing::TobrinDriver;

// The colours along the place's diagonal where it lies outside the page area: there the
// experiment screen shows its margin, whatever the page.
std::vector<std::uint32_t> Diagonal(testing::XClient& client, const TobrinDriver::Place& place) {
  const int left = (client.Width() - 784) / 2;
  const int top = (client.Height() - 561) / 2;
  std::vector<std::uint32_t> colours;
  for (int k = 1; k < 80; ++k) {
    const int x = place.x + place.width * k / 80;
    const int y = place.y + place.height * k / 80;
    if (x >= left && x < left + 784 && y >= top && y < top + 561) continue;
    colours.push_back(client.Pixel(x, y));
  }
  return colours;
}

// Waits until holds() (for at most 10 s); gives whether it came to hold.
template <typename Condition>
bool WaitUntil(Condition holds) {
  return testing::WaitUntil(holds, seconds(10), milliseconds(20));
}

// The rows of the timing journal of the session under way, in the record folder.
std::string TimingJournal(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().string().ends_with(".tempos.parcial")) return testing::ReadBytes(entry.path());
  }
  return {};
}

std::string Focused(testing::XDisplay& x) {
  std::string focus = x.Xdotool({"getwindowfocus"}).value_or("");
  while (!focus.empty() && (focus.back() == '\n' || focus.back() == '\r')) focus.pop_back();
  return focus;
}

TEST(TobrinViewEndToEnd, TheViewStaysBehindTheScreenAndHoldsTheSessionWithRealClicks) {
  TobrinDriver tobrin(VANTIRO_APP_DIR);
  tobrin.Write("protocolos/e2e.txt", testing::kOneTrialProtocol);
  tobrin.Start();
  ASSERT_GE(tobrin.WaitForSetupWindow().count(), 0) << "the setup window did not show";
  tobrin.FillIn("Crianca 1", "7", "Rui");
  ASSERT_TRUE(tobrin.OpenProtocol("e2e.txt"));
  ASSERT_TRUE(tobrin.OpenInstructions(tobrin.App("protocolos/instrucoes.jpg")));
  ASSERT_TRUE(tobrin.StartSession()) << "the instruction page did not show";

  testing::XDisplay& x = tobrin.x();
  unsigned long view = 0;
  const std::optional<TobrinDriver::Place> shown = tobrin.WindowPlace("^Acompanhamento da sess", &view);
  ASSERT_TRUE(shown.has_value()) << "the view did not show";
  const TobrinDriver::Place place = *shown;
  ASSERT_GT(place.width, 100);
  const std::string screen = Focused(x);
  EXPECT_NE(screen, std::to_string(view)) << "the view took the focus";
  // What shows where the view stands is the experiment screen: hiding the screen uncovers the
  // view, and the colours there change.
  const std::vector<std::uint32_t> covered = Diagonal(tobrin.client(), place);
  ASSERT_FALSE(covered.empty()) << "the view lies inside the page area";
  auto screenShown = [&] { return Diagonal(tobrin.client(), place) == covered; };
  tobrin.ClickPage(TobrinDriver::kInstructions);
  tobrin.client().RequestClose(std::stoul(screen));
  ASSERT_TRUE(WaitUntil([&] { return !screenShown(); })) << "the view stood in front of the screen";

  // "Pausar", then "Continuar" (the same button), then "Mostrar a tela do participante", each
  // in the middle of its half of the buttons' row.
  const int buttons = place.height - 22;
  x.Click(view, place.width / 4, buttons);
  x.Click(view, place.width / 4, buttons);
  x.Click(view, place.width * 3 / 4, buttons);
  ASSERT_TRUE(WaitUntil(screenShown)) << "the screen did not come back";
  // On the choice page: the trial goes on as ever, to the end page.
  tobrin.ClickPage(TobrinDriver::kPictureA);
  ASSERT_TRUE(tobrin.WaitForTask(seconds(10))) << "the number task did not show";
  ASSERT_TRUE(tobrin.AnswerTask(seconds(10)));
  const bool right = tobrin.FeedbackShowsRight();
  ASSERT_TRUE(WaitUntil([&] {
    return TimingJournal(tobrin.App("registro")).find(",fim_sessao,") != std::string::npos;
  })) << "the session did not end";
  ASSERT_TRUE(tobrin.CloseSetupWindow(seconds(10))) << "the program did not end";

  EXPECT_EQ(testing::CheckOneTrialRecordIn(tobrin.App("registro"), "e2e.txt", right), "");
  const std::vector<std::filesystem::path> timings = testing::TimingFilesIn(tobrin.App("registro"));
  ASSERT_EQ(timings.size(), 1u);
  const std::string times = testing::ReadBytes(timings[0]);
  EXPECT_TRUE(std::regex_search(times, std::regex("\r\n1,1,pausa,[0-9.]+,programa,\r\n"
                                                  "1,1,retomada,[0-9.]+,programa,\r\n")))
      << times;
}

TEST(TobrinViewEndToEnd, TheChordHoldsTheSessionWithRealKeysAndBringsUpNoOtherWindow) {
  TobrinDriver tobrin(VANTIRO_APP_DIR);
  tobrin.Write("protocolos/e2e.txt", testing::kOneTrialProtocol);
  tobrin.Start();
  ASSERT_GE(tobrin.WaitForSetupWindow().count(), 0) << "the setup window did not show";
  tobrin.FillIn("Crianca 1", "7", "Rui");
  ASSERT_TRUE(tobrin.OpenProtocol("e2e.txt"));
  ASSERT_TRUE(tobrin.OpenInstructions(tobrin.App("protocolos/instrucoes.jpg")));
  ASSERT_TRUE(tobrin.StartSession()) << "the instruction page did not show";
  testing::XDisplay& x = tobrin.x();
  const std::optional<TobrinDriver::Place> view = tobrin.WindowPlace("^Acompanhamento da sess");
  ASSERT_TRUE(view.has_value()) << "the view did not show";
  tobrin.ClickPage(TobrinDriver::kInstructions);
  ASSERT_TRUE(tobrin.WaitForPage("elo1", 1, seconds(10))) << "the choice page did not show";
  const std::string screen = Focused(x);
  const std::vector<std::uint32_t> covered = Diagonal(tobrin.client(), *view);
  ASSERT_FALSE(covered.empty()) << "the view lies inside the page area";
  const std::filesystem::path folder = tobrin.App("registro");
  auto rows = [&](const std::string& event) {
    const std::string times = TimingJournal(folder);
    std::size_t count = 0;
    for (std::size_t at = times.find(event); at != std::string::npos;
         at = times.find(event, at + 1)) {
      ++count;
    }
    return count;
  };

  x.Key("ctrl+shift+p");
  ASSERT_TRUE(WaitUntil([&] { return rows(",pausa,") == 1; })) << "the chord held nothing";
  // Held, the participant's click on an alternative is not heard (on B, so that the click on A
  // after the hold is no double click).
  tobrin.ClickPage(TobrinDriver::kPictureB);
  x.Key("ctrl+shift+p");
  ASSERT_TRUE(WaitUntil([&] { return rows(",retomada,") == 1; })) << "the chord let nothing go on";
  EXPECT_EQ(rows(",escolha,"), 0u) << "a click was heard while held";
  EXPECT_EQ(Focused(x), screen) << "the focus left the experiment screen";
  EXPECT_EQ(Diagonal(tobrin.client(), *view), covered) << "the view came in front";

  // The trial goes on as ever, to the end page.
  tobrin.ClickPage(TobrinDriver::kPictureA);
  ASSERT_TRUE(tobrin.WaitForTask(seconds(10))) << "the number task did not show";
  ASSERT_TRUE(tobrin.AnswerTask(seconds(10)));
  ASSERT_TRUE(WaitUntil([&] { return rows(",fim_sessao,") == 1; })) << "the session did not end";
  ASSERT_TRUE(tobrin.CloseSetupWindow(seconds(10))) << "the program did not end";
}

}  // namespace
}  // namespace vantiro
