// The timer rule and the schedule the timer keeps. Assertions are on the deadlines the timer
// sets, which follow from its rule and from the moments the events were seen to come, and on an
// event never coming before its deadline; none depends on how promptly a loaded machine delivers
// events. What happens within the spin's span before a deadline is seen on a clock of the test's
// own, on which no time passes while the thread waits for its turn.
#include "screen_timing/precise_timer.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <fcntl.h>
#include <unistd.h>
#endif

#include <QMessageBox>
#include <QTimer>
#include <string>
#include <thread>
#include <vector>

#include "event_wait.h"
#include "failure.h"

namespace vantiro {
namespace {

using namespace std::chrono_literals;
using Clock = Tprecisetimer::Clock;
using testing::RunEventsFor;
using testing::RunEventsUntil;

// A timer that notes each event: the deadline it was due at and the moment it came.
class TimerTest : public ::testing::Test {
 protected:
  struct Tevent {
    Clock::time_point deadline;
    Clock::time_point came;
  };

  void Make(std::chrono::milliseconds period,
            std::function<Clock::time_point()> now = [] { return Clock::now(); }) {
    timer_ = std::make_unique<Tprecisetimer>(
        period,
        [this, now] {
          events_.push_back({timer_->EventDeadline(), now()});
          if (inEvent_) inEvent_();
        },
        now);
  }
  bool WaitForEvents(std::size_t count) {
    return RunEventsUntil([&] { return events_.size() >= count; });
  }

  std::unique_ptr<Tprecisetimer> timer_;
  std::vector<Tevent> events_;
  std::function<void()> inEvent_;
};

// The deadline after an event's, by the rule: a whole number of periods after it, and the first
// one still ahead when the event came (the timer reads the clock a little before the handler
// notes the event's coming, so the one before next may have passed by came). When the event came
// within its period, that is the very next period's end.
void ExpectFollowsOn(Clock::time_point next, Clock::time_point deadline, Clock::time_point came,
                     std::chrono::milliseconds period) {
  EXPECT_EQ((next - deadline) % period, Clock::duration::zero());
  EXPECT_GE(next, deadline + period);
  EXPECT_LE(next - period, came) << "a deadline already past was kept";
}

// A clock that stands still but for a step at each reading, begun well before the monotonic
// clock's now: time passes only as the timer reads it, never while the scheduler keeps the
// thread waiting. Every deadline set on it has passed for the system timer, whose expiry comes at
// the event loop's next turn; the timer then reads its clock and finds its deadline either still
// ahead, and sets it again, or reached. So the loop turns while this clock creeps on, and nothing
// the scheduler does can make a wake-up come late.
class Tsteppingclock {
 public:
  static constexpr Clock::duration kStep = std::chrono::microseconds(100);
  Clock::time_point Now() { return now_ += kStep; }

 private:
  Clock::time_point now_ = Clock::now() - std::chrono::seconds(10);
};

TEST_F(TimerTest, SwitchingOnStartsAFullPeriodAndTheEventComesAtItsEnd) {
  Make(50ms);
  EXPECT_FALSE(timer_->IsOn());
  const Clock::time_point before = Clock::now();
  timer_->SwitchOn();
  const Clock::time_point after = Clock::now();
  EXPECT_TRUE(timer_->IsOn());
  const Clock::time_point due = timer_->NextDeadline();
  EXPECT_GE(due, before + 50ms);
  EXPECT_LE(due, after + 50ms);

  ASSERT_TRUE(WaitForEvents(1));
  EXPECT_EQ(events_[0].deadline, due);
  EXPECT_GE(events_[0].came, due);
}

// A wait counted from the click that started it: the first period runs from that moment, however
// long ago; a moment still ahead counts as now; a timer already on keeps its period.
TEST_F(TimerTest, SwitchingOnFromAMomentCountsTheFirstPeriodFromIt) {
  Make(200ms);
  const Clock::time_point click = Clock::now() - 30ms;
  timer_->SwitchOnFrom(click);
  EXPECT_EQ(timer_->NextDeadline(), click + 200ms);
  ASSERT_TRUE(WaitForEvents(1));
  EXPECT_EQ(events_[0].deadline, click + 200ms);
  EXPECT_GE(events_[0].came, click + 200ms);
  const Clock::time_point following = timer_->NextDeadline();
  {
    SCOPED_TRACE("the periods after it follow on");
    ExpectFollowsOn(following, click + 200ms, events_[0].came, 200ms);
  }

  timer_->SwitchOnFrom(Clock::now() - 150ms);
  EXPECT_EQ(timer_->NextDeadline(), following) << "switched on again while on";

  timer_->SwitchOff();
  const Clock::time_point before = Clock::now();
  timer_->SwitchOnFrom(before + 1h);
  EXPECT_GE(timer_->NextDeadline(), before + 200ms);
  EXPECT_LE(timer_->NextDeadline(), Clock::now() + 200ms);
}

TEST_F(TimerTest, SwitchingOnARunningTimerKeepsItsPeriod) {
  Make(100ms);
  timer_->SwitchOn();
  const Clock::time_point due = timer_->NextDeadline();
  std::this_thread::sleep_for(30ms);
  timer_->SwitchOn();
  EXPECT_EQ(timer_->NextDeadline(), due);
  ASSERT_TRUE(WaitForEvents(1));
  EXPECT_EQ(events_[0].deadline, due);
}

TEST_F(TimerTest, SwitchingOffEndsTheEventsAndSwitchingOnAgainStartsAFreshPeriod) {
  Make(20ms);
  timer_->SwitchOn();
  ASSERT_TRUE(WaitForEvents(2));
  timer_->SwitchOff();
  EXPECT_FALSE(timer_->IsOn());
  const std::size_t count = events_.size();
  RunEventsFor(120ms);
  EXPECT_EQ(events_.size(), count);

  const Clock::time_point before = Clock::now();
  timer_->SwitchOn();
  EXPECT_GE(timer_->NextDeadline(), before + 20ms);
  ASSERT_TRUE(WaitForEvents(count + 1));
  EXPECT_GE(events_[count].deadline, before + 20ms);
}

TEST_F(TimerTest, DeadlinesFollowEachOtherByWholePeriodsWithoutDrift) {
  Make(10ms);
  timer_->SwitchOn();
  const Clock::time_point first = timer_->NextDeadline();
  ASSERT_TRUE(WaitForEvents(100));
  for (std::size_t k = 0; k < events_.size(); ++k) {
    SCOPED_TRACE(k);
    const auto offset = events_[k].deadline - first;
    // Each deadline lies a whole number of periods after the first; a late event may make the
    // timer pass over deadlines, never shift them.
    EXPECT_EQ(offset % 10ms, Clock::duration::zero());
    EXPECT_GE(offset, k * 10ms);
    EXPECT_GE(events_[k].came, events_[k].deadline);
    if (k > 0) {
      EXPECT_GT(events_[k].deadline, events_[k - 1].deadline);
    }
  }
}

TEST_F(TimerTest, PeriodsMissedWhileBusyGiveOneEventAndAreNotMadeUpFor) {
  Make(20ms);
  inEvent_ = [this] {
    if (events_.size() == 1) std::this_thread::sleep_for(110ms);  // five and a half periods
  };
  timer_->SwitchOn();
  ASSERT_TRUE(WaitForEvents(3));
  // The late event stands for all that were missed: it was due at the deadline after the first
  // (one period after it, unless the first came late itself)...
  ExpectFollowsOn(events_[1].deadline, events_[0].deadline, events_[0].came, 20ms);
  EXPECT_GE(events_[1].came, events_[0].came + 110ms);
  // ...and the next one is due at the first deadline still ahead when the late one came, which
  // was after the busy handler's end: none of the missed ones is made up for.
  EXPECT_GT(events_[2].deadline, events_[0].came + 110ms);
  EXPECT_GE(events_[2].deadline, events_[0].deadline + 120ms);
  EXPECT_LE(events_[2].deadline, events_[1].came + 20ms);
  EXPECT_EQ((events_[2].deadline - events_[0].deadline) % 20ms, Clock::duration::zero());
}

TEST_F(TimerTest, AHandlerMaySwitchItsTimerOffAndOnAgain) {
  Make(30ms);
  Clock::time_point switchedOnAt;
  inEvent_ = [&] {
    if (events_.size() != 1) return;
    timer_->SwitchOff();
    std::this_thread::sleep_for(10ms);
    switchedOnAt = Clock::now();
    timer_->SwitchOn();
  };
  timer_->SwitchOn();
  ASSERT_TRUE(WaitForEvents(2));
  EXPECT_GE(events_[1].deadline, switchedOnAt + 30ms);
  EXPECT_GE(events_[1].deadline, events_[0].deadline + 40ms);
}

TEST_F(TimerTest, AHandlerThatSwitchesItsTimerOffGetsNoMoreEvents) {
  Make(10ms);
  inEvent_ = [this] { timer_->SwitchOff(); };
  timer_->SwitchOn();
  ASSERT_TRUE(WaitForEvents(1));
  RunEventsFor(80ms);
  EXPECT_EQ(events_.size(), 1u);
  EXPECT_FALSE(timer_->IsOn());
}

// Asked once a deadline, kSpinLength before it; when the answer is yes the thread is held until
// the deadline and the event follows, never before it, ahead of anything else the event loop has
// to do. On the machine's clock the ask needs the thread to have its turn within those 20 ms,
// which a loaded machine need not give (the timer then has nothing left to spin to, and does not
// ask); on the stepping clock it always has.
TEST_F(TimerTest, ADeadlineWantedSpunToHasItsEventBeforeTheEventLoopRunsAgain) {
  Tsteppingclock clock;
  Make(80ms, [&clock] { return clock.Now(); });
  struct Asked {
    Clock::time_point deadline;
    Clock::time_point came;
    std::size_t eventsBefore;
  };
  std::vector<Asked> asked;
  std::vector<std::string> order;
  timer_->SetSpinWanted([&] {
    asked.push_back({timer_->NextDeadline(), clock.Now(), events_.size()});
    const bool spin = asked.size() % 2 == 1;  // the first and the third
    // Posted now: runs at the event loop's next turn.
    QTimer::singleShot(0, [&order, n = asked.size()] {
      order.push_back("loop " + std::to_string(n));
    });
    order.push_back(std::string(spin ? "spin " : "sleep ") + std::to_string(asked.size()));
    return spin;
  });
  inEvent_ = [&] {
    order.push_back("event " + std::to_string(events_.size()));
    // The clock runs on as fast as the loop turns: the timer goes off with its third event.
    if (events_.size() == 3) timer_->SwitchOff();
  };
  timer_->SwitchOn();
  EXPECT_TRUE(asked.empty()) << "asked a full period ahead";
  ASSERT_TRUE(WaitForEvents(3));
  RunEventsFor(20ms);
  ASSERT_EQ(asked.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(asked[i].deadline, events_[i].deadline) << "deadline " << i;
    EXPECT_GE(asked[i].came, asked[i].deadline - Tprecisetimer::kSpinLength) << "deadline " << i;
    // A few readings of the clock after the moment to ask, at the loop's first turn past it.
    EXPECT_LT(asked[i].came, asked[i].deadline - Tprecisetimer::kSpinLength + 1ms)
        << "deadline " << i;
    EXPECT_EQ(asked[i].eventsBefore, i) << "deadline " << i;
    EXPECT_GE(events_[i].came, events_[i].deadline) << "deadline " << i;
  }
  EXPECT_EQ(order, (std::vector<std::string>{"spin 1", "event 1", "loop 1", "sleep 2", "loop 2",
                                             "event 2", "spin 3", "event 3", "loop 3"}));
}

// A deadline set nearer than kSpinLength is not asked about.
TEST_F(TimerTest, ADeadlineNearerThanTheSpinIsNotAskedAbout) {
  static_assert(Tprecisetimer::kSpinLength > 10ms);
  Make(10ms);
  int asked = 0;
  timer_->SetSpinWanted([&] {
    ++asked;
    return true;
  });
  timer_->SwitchOn();
  ASSERT_TRUE(WaitForEvents(3));
  timer_->SwitchOff();
  EXPECT_EQ(asked, 0);
}

TEST_F(TimerTest, EventsKeepComingWhileAMessageBoxIsOpen) {
  Make(20ms);
  QMessageBox box(QMessageBox::Critical, "tobrin", "Cannot open file x.");
  inEvent_ = [&] {
    if (events_.size() == 3) box.done(0);
  };
  QTimer::singleShot(0, [this] { timer_->SwitchOn(); });
  QTimer::singleShot(10000, &box, [&box] { box.done(1); });  // keeps a broken timer from hanging
  EXPECT_EQ(box.exec(), 0);
  EXPECT_EQ(events_.size(), 3u);
}

#ifndef _WIN32
// Taking every file descriptor away is POSIX's.
// No file descriptor left: the system grants no timer.
class Tnofreedescriptor {
 public:
  Tnofreedescriptor() {
    // The sanitizer build's type check probes an object's type through a pipe the first time it
    // meets the type; with no descriptor left it would take the timer's sound Failure for a
    // broken object. A failure made beforehand is a type it has met.
    { const Failure known("known"); }
    ::getrlimit(RLIMIT_NOFILE, &saved_);
    const int lowestFree = ::open("/dev/null", O_RDONLY);
    ::close(lowestFree);
    rlimit tight = saved_;
    tight.rlim_cur = static_cast<rlim_t>(lowestFree);
    ::setrlimit(RLIMIT_NOFILE, &tight);
  }
  ~Tnofreedescriptor() { ::setrlimit(RLIMIT_NOFILE, &saved_); }

 private:
  rlimit saved_{};
};

TEST_F(TimerTest, WithoutASystemTimerSwitchingOnFailsAndTheTimerCountsAsOnWithoutEvents) {
  Make(10ms);
  {
    Tnofreedescriptor exhausted;
    try {
      timer_->SwitchOn();
      ADD_FAILURE() << "switching on did not fail";
    } catch (const Failure& failure) {
      EXPECT_STREQ(failure.what(), "Not enough timers available");
    }
    EXPECT_TRUE(timer_->IsOn());
    EXPECT_NO_THROW(timer_->SwitchOn());  // on already: nothing changes
  }
  RunEventsFor(60ms);
  EXPECT_TRUE(events_.empty());
  timer_->SwitchOff();
  timer_->SwitchOn();
  EXPECT_TRUE(WaitForEvents(1));
}
#endif  // _WIN32

}  // namespace
}  // namespace vantiro
