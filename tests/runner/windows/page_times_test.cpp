// When a page of the experiment screen is reported as shown: after the handler that asked for it,
// once drawn, and only while the screen is on the screen.
#include <QEvent>
#include <QWindow>
#include <string>
#include <vector>

#include "runner_windows.h"
#include "screen_timing/press_time.h"

namespace vantiro {
namespace {

using testing::RunEventsFor;
using testing::RunEventsUntil;
using testing::RunnerWindows;

// Counts the paint events a widget receives.
class PaintCounter final : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

class PageTimes : public RunnerWindows {
 protected:
  struct Shown {
    std::string page;
    std::int64_t ns;
    bool serverClock;
    int paintsBefore;  // paints of the page asked last, when it was reported
  };

  void SetUp() override {
    Create();
    watch = new runner::Tpageshown(*mainform);
    watch->SetListener([this](std::string_view page, std::int64_t ns, bool serverClock) {
      shown.push_back({std::string(page), ns, serverClock, counter ? counter->paints : -1});
    });
  }

  // Asks the screen for page, counting the paints of its widget from now on.
  void Ask(const char* page) {
    counter = std::make_unique<PaintCounter>(runner::PageNamed(mainform->controls(), page));
    mainform->ShowPage(page);
    watch->Asked(page);
  }

  void ShowScreen() {
    mainform->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainform.get()));
    RunEventsFor(std::chrono::milliseconds(20));
    shown.clear();
  }

  runner::Tpageshown* watch = nullptr;  // a child of the screen
  std::vector<Shown> shown;
  std::unique_ptr<PaintCounter> counter;
};

TEST_F(PageTimes, APageIsReportedAfterItsHandlerOnceItIsDrawn) {
  ShowScreen();
  const std::int64_t asked = runner::MonotonicNs();
  Ask("aguarde");
  EXPECT_TRUE(shown.empty()) << "reported inside the handler that asked for it";
  ASSERT_TRUE(RunEventsUntil([this] { return !shown.empty(); }));
  const std::int64_t after = runner::MonotonicNs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].page, "aguarde");
  EXPECT_GE(shown[0].paintsBefore, 1) << "reported before the page was painted";
  EXPECT_GE(shown[0].ns, asked);
  EXPECT_LE(shown[0].ns, after);
  // This platform has no window system to wait for, nor its clock.
  EXPECT_FALSE(shown[0].serverClock);
  RunEventsFor(std::chrono::milliseconds(50));
  EXPECT_EQ(shown.size(), 1u) << "reported twice";
}

TEST_F(PageTimes, OfPagesAskedForInOneHandlerOnlyTheLastIsDrawnAndReported) {
  ShowScreen();
  Ask("telabranca");
  Ask("correto");
  ASSERT_TRUE(RunEventsUntil([this] { return !shown.empty(); }));
  RunEventsFor(std::chrono::milliseconds(50));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].page, "correto");
  EXPECT_GE(shown[0].paintsBefore, 1);
}

// Work that can wait runs once the page asked for in the same handler is reported, or at the next
// return to the event loop when no page is waiting; a hidden screen's page holds it back.
TEST_F(PageTimes, WorkAfterThePageRunsOnceThePageIsReported) {
  ShowScreen();
  std::vector<std::string> order;
  watch->SetListener([&](std::string_view page, std::int64_t, bool) {
    order.push_back("page " + std::string(page));
  });
  watch->AfterPage([&] { order.push_back("work"); });
  Ask("telabranca");
  EXPECT_TRUE(order.empty()) << "ran inside the handler";
  ASSERT_TRUE(RunEventsUntil([&] { return order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<std::string>{"page telabranca", "work"}));

  order.clear();
  watch->AfterPage([&] { order.push_back("work"); });
  ASSERT_TRUE(RunEventsUntil([&] { return !order.empty(); }));
  EXPECT_EQ(order, std::vector<std::string>{"work"});

  order.clear();
  mainform->close();
  Ask("fim");
  watch->AfterPage([&] { order.push_back("work"); });
  RunEventsFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(order.empty()) << "ran before the hidden screen's page was drawn";
  mainform->Show();
  ASSERT_TRUE(RunEventsUntil([&] { return order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<std::string>{"page fim", "work"}));
}

// The first page of a session is asked for before the screen is shown; a page asked for while the
// screen is hidden (the system's close command) waits until it is shown again.
TEST_F(PageTimes, AHiddenScreensPageIsReportedOnceTheScreenIsShown) {
  Ask("inst");
  RunEventsFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(shown.empty()) << "reported while the screen was not shown";
  const std::int64_t beforeShow = runner::MonotonicNs();
  mainform->Show();
  ASSERT_TRUE(RunEventsUntil([this] { return !shown.empty(); }));
  EXPECT_EQ(shown[0].page, "inst");
  EXPECT_GE(shown[0].ns, beforeShow);
  EXPECT_GE(shown[0].paintsBefore, 1);

  mainform->close();
  shown.clear();
  Ask("fim");
  RunEventsFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(shown.empty()) << "reported while the screen was hidden";
  mainform->Show();
  ASSERT_TRUE(RunEventsUntil([this] { return !shown.empty(); }));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].page, "fim");
}

}  // namespace
}  // namespace vantiro
