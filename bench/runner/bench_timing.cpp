// How punctual the experiment's two timers are: the sequencer timer (1000 ms, 60 ticks) and the
// motion timer (50 ms, 600 steps) run side by side on one event loop, as a minute of a session
// would run them at their busiest. Each event's error is the time from the deadline it was due at
// (switch-on plus whole periods) to its arrival in the handler; the ten-second wait is the time
// from switch-on to the event due ten seconds later, against ten seconds.
//
// In the same minute, on threads of their own, the same pair runs on plain precise QTimers for
// comparison, and a bare thread waits on the system timer for each 50 ms deadline with nothing
// around it: that is the machine's own floor. On a shared or loaded machine the floor shows how
// much of the lateness is the machine's; the load average is printed first.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bare_wait.h"
#include "screen_timing/precise_timer.h"
#include "../support/figures.h"

namespace {

using vantiro::bench::Percentile;

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

struct Tseries {
  Tseries(const char* name, std::chrono::milliseconds period, int events)
      : name(name), period(period), events(events) {}

  const char* name;
  std::chrono::milliseconds period;
  int events;
  Clock::time_point on{};
  std::vector<double> errorsMs;
  double tenSecondWaitMs = 0;
};

// Notes an event due at deadline; gives false once the series has all its events.
bool Note(Tseries& series, Clock::time_point deadline) {
  const Clock::time_point now = Clock::now();
  series.errorsMs.push_back(Ms(now - deadline).count());
  if (deadline - series.on == std::chrono::seconds(10)) {
    series.tenSecondWaitMs = Ms(now - series.on).count();
  }
  return static_cast<int>(series.errorsMs.size()) < series.events;
}

void Print(const Tseries& s) {
  if (s.errorsMs.empty()) return;
  std::printf("%-28s %6zu %10.3f %10.3f %10.3f %14.3f\n", s.name, s.errorsMs.size(),
              Percentile(s.errorsMs, 0.5), Percentile(s.errorsMs, 0.99),
              *std::max_element(s.errorsMs.begin(), s.errorsMs.end()),
              s.tenSecondWaitMs - 10000.0);
}

// The pair on deadline timers, on the calling thread's event loop.
void RunDeadlineTimers(Tseries& slow, Tseries& fast) {
  QEventLoop loop;
  int running = 2;
  std::vector<std::unique_ptr<vantiro::Tprecisetimer>> timers;
  for (Tseries* series : {&slow, &fast}) {
    const std::size_t index = timers.size();
    timers.push_back(std::make_unique<vantiro::Tprecisetimer>(series->period, [&, series, index] {
      if (Note(*series, timers[index]->EventDeadline())) return;
      timers[index]->SwitchOff();
      if (--running == 0) loop.quit();
    }));
    timers[index]->SwitchOn();
    series->on = timers[index]->NextDeadline() - series->period;
  }
  loop.exec();
}

// The pair on precise QTimers, on the calling thread's event loop. A QTimer keeps no deadlines of
// its own: the k-th event is taken as due k periods after the start.
void RunQTimers(Tseries& slow, Tseries& fast) {
  QEventLoop loop;
  int running = 2;
  std::vector<std::unique_ptr<QTimer>> timers;
  for (Tseries* series : {&slow, &fast}) {
    auto timer = std::make_unique<QTimer>();
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(series->period);
    QTimer* raw = timer.get();
    QObject::connect(raw, &QTimer::timeout, [&, series, raw] {
      const auto k = static_cast<int>(series->errorsMs.size()) + 1;
      if (Note(*series, series->on + k * series->period)) return;
      raw->stop();
      if (--running == 0) loop.quit();
    });
    series->on = Clock::now();
    raw->start();
    timers.push_back(std::move(timer));
  }
  loop.exec();
}

// A bare wait on the system timer for each deadline, with nothing else around it.
void RunBare(Tseries& series) {
  vantiro::bench::BareWait wait;
  series.on = Clock::now();
  for (int k = 1; k <= series.events; ++k) {
    const Clock::time_point deadline = series.on + k * series.period;
    if (!wait.Until(deadline)) break;
    Note(series, deadline);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  vantiro::bench::PrintLoadAverage();

  Tseries tick{"deadline timer 1000 ms", std::chrono::milliseconds(1000), 60};
  Tseries motion{"deadline timer 50 ms", std::chrono::milliseconds(50), 600};
  Tseries qtTick{"QTimer (precise) 1000 ms", std::chrono::milliseconds(1000), 60};
  Tseries qtMotion{"QTimer (precise) 50 ms", std::chrono::milliseconds(50), 600};
  Tseries bare{"bare system timer 50 ms", std::chrono::milliseconds(50), 1200};

  std::thread qtThread([&] { RunQTimers(qtTick, qtMotion); });
  std::thread bareThread([&] { RunBare(bare); });
  RunDeadlineTimers(tick, motion);
  qtThread.join();
  bareThread.join();

  std::printf("%-28s %6s %10s %10s %10s %14s\n", "timer", "events", "median ms", "p99 ms",
              "max ms", "10 s wait ms");
  for (const Tseries* series : {&tick, &motion, &qtTick, &qtMotion, &bare}) Print(*series);
  return 0;
}
