// How punctual the experiment's two timers are: the sequencer timer (1000 ms, 60 ticks) and the
// motion timer (50 ms, 600 steps) run side by side, as a minute of a session would run them at
// their busiest. Each event's error is the time from its ideal moment (switch-on plus whole
// periods) to its arrival in the handler; the ten-second wait is the time from switch-on to the
// tenth tick (or the 200th step) against ten seconds. For comparison, the same run is made with
// plain precise QTimers.
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "timing/precise_timer.h"

namespace {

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

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(i, values.size() - 1)];
}

// Notes one event of the series; gives false once the series has all its events.
bool Note(Tseries& series) {
  const Clock::time_point now = Clock::now();
  const int k = static_cast<int>(series.errorsMs.size()) + 1;
  const Clock::time_point ideal = series.on + k * series.period;
  series.errorsMs.push_back(Ms(now - ideal).count());
  if (k * series.period == std::chrono::seconds(10)) {
    series.tenSecondWaitMs = Ms(now - series.on).count();
  }
  return k < series.events;
}

void Print(const Tseries& s) {
  std::printf("%-28s %6zu %10.3f %10.3f %10.3f %14.3f\n", s.name, s.errorsMs.size(),
              Percentile(s.errorsMs, 0.5), Percentile(s.errorsMs, 0.99),
              *std::max_element(s.errorsMs.begin(), s.errorsMs.end()),
              s.tenSecondWaitMs - 10000.0);
}

// Runs the two series side by side; switchOn(series, onEvent) starts a timer that calls onEvent
// at each event and stops it when onEvent gives false.
void Run(Tseries& slow, Tseries& fast,
         const std::function<void(Tseries&, std::function<bool()>)>& switchOn) {
  int running = 2;
  for (Tseries* series : {&slow, &fast}) {
    switchOn(*series, [series, &running] {
      const bool more = Note(*series);
      if (!more && --running == 0) QCoreApplication::quit();
      return more;
    });
  }
  QCoreApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::printf("%-28s %6s %10s %10s %10s %14s\n", "timer", "events", "median ms", "p99 ms",
              "max ms", "10 s wait ms");

  Tseries tick{"deadline timer 1000 ms", std::chrono::milliseconds(1000), 60};
  Tseries motion{"deadline timer 50 ms", std::chrono::milliseconds(50), 600};
  std::vector<std::unique_ptr<vantiro::Tprecisetimer>> timers;
  Run(tick, motion, [&timers](Tseries& series, std::function<bool()> onEvent) {
    const std::size_t index = timers.size();
    timers.push_back(std::make_unique<vantiro::Tprecisetimer>(
        series.period, [&timers, index, onEvent] {
          if (!onEvent()) timers[index]->SwitchOff();
        }));
    series.on = Clock::now();
    timers[index]->SwitchOn();
  });
  Print(tick);
  Print(motion);

  Tseries qtTick{"QTimer (precise) 1000 ms", std::chrono::milliseconds(1000), 60};
  Tseries qtMotion{"QTimer (precise) 50 ms", std::chrono::milliseconds(50), 600};
  std::vector<std::unique_ptr<QTimer>> qtTimers;
  Run(qtTick, qtMotion, [&qtTimers](Tseries& series, std::function<bool()> onEvent) {
    auto timer = std::make_unique<QTimer>();
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(series.period);
    QTimer* raw = timer.get();
    QObject::connect(raw, &QTimer::timeout, [raw, onEvent] {
      if (!onEvent()) raw->stop();
    });
    series.on = Clock::now();
    raw->start();
    qtTimers.push_back(std::move(timer));
  });
  Print(qtTick);
  Print(qtMotion);
  return 0;
}
