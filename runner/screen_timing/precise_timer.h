#pragma once
// A periodic timer whose events come on the user-interface thread, also while a modal dialog or
// message box is open.
//
// The rule: switching on a timer that is off starts a full period, so that the first event comes
// one period later (or one period after a given moment already past, such as the click that
// started a wait, so that the time the program took to handle the click is not added to it);
// switching on a timer that is on changes nothing, and its period goes on;
// switching it off ends its events. An event handler may switch its own timer off, and on again:
// that switch-on starts a full period from that moment.
//
// Events are due at deadlines on the monotonic clock, each one period after the one before, so
// that waits do not drift however late single events come. An event that comes late is not made
// up for: when the thread was busy past several deadlines, one event comes, and the next one is
// due at the next deadline still ahead.
//
// A thread asleep is woken by the system somewhat late now and then: by milliseconds where idle
// processors halt and are slow to wake, as a virtual machine's are. For the deadlines that matter
// most (SetSpinWanted), the timer sleeps until kSpinLength before the deadline and waits out the
// rest on the processor, holding the thread, so that their events come when due.
//
// The timer's platform part is a SystemTimer (system_timer.h).
#include <chrono>
#include <functional>

#include "screen_timing/system_timer.h"

namespace vantiro {

class Tprecisetimer {
 public:
  using Clock = std::chrono::steady_clock;

  // Needs the thread's event loop (an application object); creates no timer yet. The handler must
  // not throw. The timer reads the time from now, the monotonic clock unless a test gives a clock
  // of its own; the system timer takes the deadlines set on that clock as the monotonic clock's.
  Tprecisetimer(std::chrono::milliseconds period, std::function<void()> onEvent,
                std::function<Clock::time_point()> now = [] { return Clock::now(); });
  Tprecisetimer(const Tprecisetimer&) = delete;
  Tprecisetimer& operator=(const Tprecisetimer&) = delete;
  ~Tprecisetimer();

  // The end of a deadline that is spun to rather than slept up to: longer than a sleeping
  // thread's wake-up comes late.
  static constexpr std::chrono::milliseconds kSpinLength{20};

  // Fails with "Not enough timers available" when the system grants no timer; the timer then
  // counts as on but gives no events until it is switched off and on again.
  void SwitchOn();
  // As SwitchOn, with the first period counted from start; a start still ahead counts as now.
  void SwitchOnFrom(Clock::time_point start);
  void SwitchOff() noexcept;
  // From now on, kSpinLength before each deadline the timer asks wanted(), once a deadline: when
  // it answers true, the thread waits out the rest on the processor and the event follows at once
  // the deadline is reached. A deadline set nearer than kSpinLength is not asked about, nor one
  // the thread gets its turn for only once it has passed (nothing is left to spin to: the event
  // comes at once). wanted must not throw.
  void SetSpinWanted(std::function<bool()> wanted);
  bool IsOn() const { return on_; }
  std::chrono::milliseconds Period() const { return period_; }

  // The schedule, on the monotonic clock. While the timer is on: when the next event is due.
  Clock::time_point NextDeadline() const { return next_; }
  // During an event (and after it): the deadline that event was due at.
  Clock::time_point EventDeadline() const { return event_; }

 private:
  // Sets the system timer for what comes next: kSpinLength before the next deadline when that is
  // still to be asked about, else the deadline itself.
  void Schedule();
  // At the early wake-up before next_: asks whether to spin and, if so, spins until next_. Gives
  // whether it was spun to.
  bool SpinToDeadline();
  void OnExpired();

  std::chrono::milliseconds period_;
  std::function<void()> onEvent_;
  std::function<Clock::time_point()> now_;
  SystemTimer system_;
  bool on_ = false;
  Clock::time_point next_{};
  Clock::time_point event_{};
  std::function<bool()> spinWanted_;
  bool asked_ = false;  // whether to spin before next_ was asked, or is not to be
};

}  // namespace vantiro
