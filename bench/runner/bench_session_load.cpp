// tobrin's event thread while a protocol of 100 MiB is loaded during a session, in this process on
// Qt's offscreen platform: the setup window and the experiment screen as the program makes them,
// a session started on the staged demonstration protocol, then "Abrir..." of "Protocolo" choosing
// a file of one 100 MiB line, one of 100 MiB of ordinary blocks, the same again and one of the same
// size that differs in its last byte (both compared with the box's text). Beside the session run two
// precise timers with the session's periods (1000 ms and 50 ms) on the same event thread; the
// figure is the longest lateness of their events (the time from the event's deadline to its
// handler) while each file is read and shown, against the same span with no load, which shows
// what the machine itself adds. On a loaded machine that lateness is mostly the time the scheduler
// gave to other programs, so the event thread's own work between two events of the 50 ms timer
// (its CPU time) is given beside it. Figures vary with the machine's load (printed first).
#include <sys/resource.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "../support/thread_cpu.h"
#include "random/random.h"
#include "regional_clock/regional_clock.h"
#include "screen/mainform.h"
#include "screen_timing/precise_timer.h"
#include "scripted_file_dialog.h"
#include "setup/config.h"

namespace {

using vantiro::bench::ThreadCpuMs;

// The page faults the calling thread has taken (minor and major).
long ThreadFaults() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

// A timer of the session's kind that keeps its events' longest lateness, and the most CPU time
// the event thread used between two of its events.
class LatenessTimer {
 public:
  explicit LatenessTimer(std::chrono::milliseconds period)
      : timer_(period, [this] {
          worst_ = std::max(worst_, Ms(Clock::now() - timer_.EventDeadline()).count());
          const double cpu = ThreadCpuMs();
          busiest_ = std::max(busiest_, cpu - lastCpu_);
          lastCpu_ = cpu;
          const long faults = ThreadFaults();
          faults_ = std::max(faults_, faults - lastFaults_);
          lastFaults_ = faults;
          ++events_;
        }) {}
  void Start() {
    worst_ = busiest_ = 0;
    events_ = 0;
    faults_ = 0;
    lastCpu_ = ThreadCpuMs();
    lastFaults_ = ThreadFaults();
    timer_.SwitchOn();
  }
  void Stop() { timer_.SwitchOff(); }
  double worst() const { return worst_; }
  double busiest() const { return busiest_; }
  int events() const { return events_; }
  long faults() const { return faults_; }

 private:
  vantiro::Tprecisetimer timer_;
  double worst_ = 0;
  double busiest_ = 0;
  double lastCpu_ = 0;
  int events_ = 0;
  long faults_ = 0;
  long lastFaults_ = 0;
};

struct Span {
  double ms;
  double tick;
  int ticks;
  double motion;
  int motions;
  double work;
  long faults;
};

// Runs the two timers while work goes on, and for a further half second.
template <typename Work>
Span Watch(LatenessTimer& tick, LatenessTimer& motion, Work work) {
  tick.Start();
  motion.Start();
  const auto start = Clock::now();
  work();
  const double ms = Ms(Clock::now() - start).count();
  QEventLoop rest;
  QTimer::singleShot(1100, &rest, &QEventLoop::quit);
  rest.exec();
  tick.Stop();
  motion.Stop();
  return {ms,           tick.worst(),      tick.events(), motion.worst(),
          motion.events(), motion.busiest(), motion.faults()};
}

void Print(const char* what, const Span& s) {
  std::printf(
      "%s: %.1f ms\n   longest lateness: 1000 ms timer %.2f ms (%d events), 50 ms timer"
      " %.2f ms (%d events)  (target < 5 ms: %s)\n"
      "   most event-thread CPU between two 50 ms events: %.2f ms (page faults: at most %ld)\n",
      what, s.ms, s.tick, s.ticks, s.motion, s.motions,
      std::max(s.tick, s.motion) < 5 ? "met" : "NOT MET", s.work, s.faults);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("SDL_AUDIODRIVER", "dummy");
  QApplication app(argc, argv);
  const std::string basedir = std::string(VANTIRO_APP_DIR) + "/";
  vantiro::SeededRandom random(20261216);
  const vantiro::Tregionalclock clock;
  auto protocolDialog = std::make_unique<vantiro::testing::ScriptedFileDialog>();
  auto instructionsDialog = std::make_unique<vantiro::testing::ScriptedFileDialog>();
  vantiro::testing::ScriptedFileDialog* protopen = protocolDialog.get();
  vantiro::testing::ScriptedFileDialog* insopen = instructionsDialog.get();
  vantiro::runner::Tconfig config(random, clock, basedir, std::move(protocolDialog),
                                  std::move(instructionsDialog));
  vantiro::runner::Tmainform mainform(config.protocol(), config.registro, random, clock, basedir);
  config.SetScreen(&mainform);
  config.show();

  auto open = [&](const std::string& path) {
    protopen->Answer(QString::fromStdString(path));
    config.Button1->click();
    // Waits as the program's event loop does, asleep until an event comes (processEvents with a
    // time limit never sleeps: the event thread would spin and be scheduled as a busy thread).
    while (config.Loading()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  };
  // A session under way on the demonstration protocol.
  open(basedir + "protocolos/demonstracao.txt");
  insopen->Answer(QString::fromStdString(basedir + "protocolos/instrucoes.jpg"));
  config.Button4->click();
  config.Button3->click();
  QApplication::processEvents();

  QTemporaryDir folder;
  const std::size_t size = 100u * 1024 * 1024;
  std::string line(size, 'x');
  for (std::size_t i = 7; i < size; i += 8) line[i] = ' ';
  const std::string linePath = folder.filePath("line.txt").toStdString();
  std::ofstream(linePath, std::ios::binary) << line;
  line.clear();
  line.shrink_to_fit();
  std::string blocks;
  for (int n = 1; blocks.size() < size; ++n) {
    blocks +=
        "---tentativa " + std::to_string(n) + "\r\nsim\r\nnao\r\n5\r\n10\r\n8\r\nnao\r\nnao\r\n";
  }
  const std::string blocksPath = folder.filePath("blocks.txt").toStdString();
  std::ofstream(blocksPath, std::ios::binary) << blocks;
  // The same blocks but for their last byte: of the same size, so compared with the box's text.
  blocks.back() = 'X';
  const std::string otherPath = folder.filePath("other.txt").toStdString();
  std::ofstream(otherPath, std::ios::binary) << blocks;
  blocks.clear();
  blocks.shrink_to_fit();

  double load1 = 0;
  std::ifstream("/proc/loadavg") >> load1;
  std::printf("load average over the last minute: %.2f\n", load1);
  LatenessTimer tick(std::chrono::milliseconds(1000));
  LatenessTimer motion(std::chrono::milliseconds(50));
  Print("no load (the machine alone)", Watch(tick, motion, [] {}));
  Print("load of one 100 MiB line", Watch(tick, motion, [&] { open(linePath); }));
  Print("load of 100 MiB of blocks", Watch(tick, motion, [&] { open(blocksPath); }));
  Print("load of the same 100 MiB of blocks again (compared, unchanged)",
        Watch(tick, motion, [&] { open(blocksPath); }));
  Print("load of 100 MiB of blocks of the same size (compared, changed)",
        Watch(tick, motion, [&] { open(otherPath); }));
  Print("load of the demonstration again",
        Watch(tick, motion, [&] { open(basedir + "protocolos/demonstracao.txt"); }));
  std::printf("caption after the loads: %s\n", qPrintable(config.protcap->text()));
  return 0;
}
