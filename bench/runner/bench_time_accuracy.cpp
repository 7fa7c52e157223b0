// How true tobrin's timing file is. The staged program runs a session on a private X display
// (Xvfb) with real X input (xdotool, through the XTest extension), while this benchmark watches
// the same server on a connection of its own:
//
// - every button press, with the server's own timestamp, as an XInput2 raw event selected on the
//   root window (raw events reach every client that asks, whatever window the press lands on);
// - every drawing on the screen, as XDamage raw rectangles on the root window, each with the
//   server's timestamp and the moment this benchmark received it (CLOCK_MONOTONIC).
//
// The timing file's times count from the session's start, which only the program knows; they are
// put on the server's clock by one anchor, the press on the instruction picture: its recorded
// time against the server's stamp of that press. Every other figure is then an absolute
// difference on the server's clock (on Linux the X server's clock is CLOCK_MONOTONIC in
// milliseconds, which the benchmark checks against its own clock at the anchor press):
//
// (a) click: recorded time of each later click - the server's stamp of its press (the nearest);
// (b) page: recorded time of each page - the last screen-sized drawing at or before it, by its
//     server stamp, and by the moment this benchmark received its notice. The stamp is the
//     server's time as it last noted it (at the latest when it woke to handle the requests that
//     hold the drawing; not at the drawing itself), so it can lie before the drawing; the notice
//     comes after it. A page's lateness lies between the two figures: the first bounds it from
//     above, the second from below;
// (c) waits: fim_espera - inicio_espera, and the choice click to its task page shown, each
//     against the protocol's delay.
//
// On a shared or loaded machine the figures carry the load's delays: the load average is printed
// first. On a virtual machine they also carry the time its halted CPUs take to wake up (see
// bench_wake_latency); --cpus-awake keeps every CPU busy at the lowest priority to leave it out.
#include <poll.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../support/cpus_awake.h"
#include "../support/figures.h"
#include "one_trial_session.h"
#include "timed_session.h"
#include "tobrin_driver.h"

namespace {

namespace fs = std::filesystem;
using vantiro::bench::Percentile;
using vantiro::testing::TimingRow;
using vantiro::testing::TobrinDriver;

// Trials of a run unless the command line names another number (1 to 1000).
constexpr int kDefaultTrials = 10;
// A drawing at least this large is a page (the page area is 784 x 561); the moving numbers are
// 102 x 102.
constexpr long kPageArea = 784L * 561L;

double MonotonicMs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Drawing {
  double serverMs;    // the server's stamp
  double receivedMs;  // when this benchmark read it, on CLOCK_MONOTONIC
};

// The benchmark's own connection to the display, read on a thread of its own.
class ServerWatch {
 public:
  explicit ServerWatch(const std::string& display) {
    x_ = XOpenDisplay(display.c_str());
    if (x_ == nullptr) throw std::runtime_error("cannot open " + display);
    int event = 0, error = 0;
    if (!XQueryExtension(x_, "XInputExtension", &xi_, &event, &error)) {
      throw std::runtime_error("no XInput extension");
    }
    // 2.2: from 2.1 on, raw events reach every client that selected them also while a grab is
    // active, such as the implicit grab of a press, so that the release of a click is seen.
    int major = 2, minor = 2;
    if (XIQueryVersion(x_, &major, &minor) != Success || major < 2 || (major == 2 && minor < 2)) {
      throw std::runtime_error("no XInput 2.2");
    }
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawButtonPress);
    XISetMask(bits, XI_RawButtonRelease);
    XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
    XISelectEvents(x_, DefaultRootWindow(x_), &mask, 1);
    if (!XDamageQueryExtension(x_, &damageEvent_, &error)) {
      throw std::runtime_error("no DAMAGE extension");
    }
    XDamageCreate(x_, DefaultRootWindow(x_), XDamageReportRawRectangles);
    XSync(x_, False);
    thread_ = std::thread([this] { Read(); });
  }
  ~ServerWatch() {
    stop_ = true;
    thread_.join();
    XCloseDisplay(x_);
  }

  std::vector<double> Presses() {
    std::lock_guard lock(mutex_);
    return presses_;
  }
  std::vector<double> Releases() {
    std::lock_guard lock(mutex_);
    return releases_;
  }
  std::vector<Drawing> Pages() {
    std::lock_guard lock(mutex_);
    return pages_;
  }

 private:
  void Read() {
    pollfd fd{ConnectionNumber(x_), POLLIN, 0};
    while (!stop_) {
      if (XPending(x_) == 0) {
        ::poll(&fd, 1, 50);
        continue;
      }
      XEvent event;
      XNextEvent(x_, &event);
      const double received = MonotonicMs();
      if (event.type == damageEvent_ + XDamageNotify) {
        const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
        if (static_cast<long>(damage.area.width) * damage.area.height >= kPageArea) {
          std::lock_guard lock(mutex_);
          pages_.push_back({static_cast<double>(damage.timestamp), received});
        }
      } else if (event.type == GenericEvent && event.xcookie.extension == xi_ &&
                 XGetEventData(x_, &event.xcookie)) {
        if (event.xcookie.evtype == XI_RawButtonPress ||
            event.xcookie.evtype == XI_RawButtonRelease) {
          const auto* raw = static_cast<const XIRawEvent*>(event.xcookie.data);
          std::lock_guard lock(mutex_);
          (event.xcookie.evtype == XI_RawButtonPress ? presses_ : releases_)
              .push_back(static_cast<double>(raw->time));
        }
        XFreeEventData(x_, &event.xcookie);
      }
    }
  }

  Display* x_ = nullptr;
  int xi_ = 0;
  int damageEvent_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<double> presses_;
  std::vector<double> releases_;
  std::vector<Drawing> pages_;
  std::thread thread_;
};

// One figure: the median, the 90th, 95th and 99th percentiles of the magnitude, the least and the
// most, and how many values lie beyond the target (limit, in ms; 0: none).
void Report(const char* what, const std::vector<double>& errors, const char* target,
            double limit = 0.0) {
  if (errors.empty()) {
    std::printf("%-44s no values\n", what);
    return;
  }
  std::vector<double> magnitudes;
  for (double e : errors) magnitudes.push_back(std::fabs(e));
  std::printf("%-44s median %+8.3f ms  p99 |e| %7.3f ms  min %+8.3f  max %+8.3f  n=%zu  (%s)\n",
              what, Percentile(errors, 0.5), Percentile(magnitudes, 0.99),
              *std::min_element(errors.begin(), errors.end()),
              *std::max_element(errors.begin(), errors.end()), errors.size(), target);
  if (limit <= 0.0 || errors.size() < 20) return;
  const auto beyond = std::count_if(magnitudes.begin(), magnitudes.end(),
                                    [limit](double m) { return m > limit; });
  std::printf("%-44s p90 |e| %7.3f ms  p95 |e| %7.3f ms  beyond the target: %td of %zu\n", "",
              Percentile(magnitudes, 0.90), Percentile(magnitudes, 0.95), beyond, errors.size());
}

bool IsClick(const TimingRow& row) {
  return row.evento == "clique_instrucoes" || row.evento == "escolha" ||
         row.evento == "clique_numero";
}

}  // namespace

int main(int argc, char** argv) {
  const auto [kTrials, awake] = vantiro::bench::ReadCountAndCpusAwake(argc, argv, kDefaultTrials);
  if (kTrials < 1 || kTrials > 1000) {
    std::printf("usage: bench_time_accuracy [TRIALS] [--cpus-awake]   (1 to 1000; default %d)\n",
                kDefaultTrials);
    return 2;
  }
  vantiro::bench::PrintLoadAverage();
  // With --cpus-awake no CPU halts during the run (see cpus_awake.h): on a virtual machine the
  // figures then leave out the time its halted CPUs take to wake up (bench_wake_latency shows it).
  std::unique_ptr<vantiro::bench::CpusAwake> spinning;
  if (awake) {
    spinning = std::make_unique<vantiro::bench::CpusAwake>();
    std::printf("every CPU kept busy at the lowest priority (--cpus-awake)\n");
  }
  if (!fs::exists("/dev/snd")) setenv("SDL_AUDIODRIVER", "dummy", 1);

  TobrinDriver tobrin(VANTIRO_APP_DIR);
  tobrin.Write("protocolos/bench.txt", vantiro::testing::AlternatingProtocol(kTrials));
  tobrin.Start();
  if (tobrin.WaitForSetupWindow().count() < 0) {
    std::printf("the setup window did not show\n");
    return 1;
  }
  ServerWatch watch(tobrin.display());
  tobrin.FillIn("Bench", "9", "Bench");
  tobrin.OpenProtocol(tobrin.App("protocolos/bench.txt"));
  tobrin.OpenInstructions(tobrin.App("protocolos/instrucoes.jpg"));
  tobrin.StartSession();

  const std::size_t pressesBefore = watch.Presses().size();
  const double beforeAnchor = MonotonicMs();
  std::vector<TobrinDriver::Spot> choices;
  for (int k = 0; k < kTrials; ++k) {
    choices.push_back(k % 2 == 0 ? TobrinDriver::kPictureA : TobrinDriver::kPictureB);
  }
  const std::string played = vantiro::testing::PlayTrials(tobrin, choices);
  if (!played.empty()) {
    std::printf("the session did not run: %s\n", played.c_str());
    return 1;
  }
  if (!tobrin.CloseSetupWindow(std::chrono::seconds(10))) {
    std::printf("the program did not end\n");
    return 1;
  }
  const std::vector<double> presses = watch.Presses();
  const std::vector<double> releases = watch.Releases();
  const std::vector<Drawing> pages = watch.Pages();

  const std::vector<fs::path> timingFiles = vantiro::testing::TimingFilesIn(tobrin.App("registro"));
  if (timingFiles.size() != 1 || presses.size() <= pressesBefore) {
    std::printf("no timing file, or no press seen\n");
    return 1;
  }
  std::string problems;
  const std::vector<TimingRow> rows =
      vantiro::testing::ReadTimingRows(vantiro::testing::ReadBytes(timingFiles[0]), &problems);
  if (!problems.empty()) std::printf("%s", problems.c_str());

  // The anchor: the press on the instruction picture.
  const auto anchor = std::find_if(rows.begin(), rows.end(), [](const TimingRow& row) {
    return row.evento == "clique_instrucoes";
  });
  if (anchor == rows.end()) {
    std::printf("no click on the instruction picture in the timing file\n");
    return 1;
  }
  const double anchorPress = presses[pressesBefore];
  const double offset = anchorPress - anchor->tMs;  // session time to server time
  std::printf("anchor press: server %.0f ms, this clock %.3f ms before it; fonte %s\n",
              anchorPress, anchorPress - beforeAnchor, anchor->fonte.c_str());
  std::printf("(the server's clock is this machine's CLOCK_MONOTONIC when the press lies a little "
              "after the moment before it was sent)\n");

  std::vector<double> clicks, pagesByStamp, pagesByReceipt, waits, choiceToTask;
  // Where the choice-to-task-page span goes: the button held down (the wait counts from the
  // release, which completes the click), the delay's own end against the release, the task's
  // preparation, and the task page's drawing.
  std::vector<double> held, delayEndLate, taskPrepared, taskDrawn;
  // The answer's click to the blank page after it.
  std::vector<double> answerToBlank;
  double answerAt = -1;
  int clicksByServer = 0, clickRows = 0, pagesMissing = 0, releasesMissing = 0;
  std::string slowPages;  // pages recorded over 2 ms after their drawing, with their trial
  // Trials whose task page came over 5 ms late, with the task's start on the server's clock (this
  // machine's CLOCK_MONOTONIC, in ms), to find them in a trace of the same run.
  std::string slowWaits;
  double delayStart = 0, choiceAt = 0, releaseAt = 0, delayMs = 0, delayEnd = 0, taskStart = 0;
  for (const TimingRow& row : rows) {
    const double server = row.tMs + offset;
    if (IsClick(row) && &row != &*anchor) {
      ++clickRows;
      if (row.fonte == "x11") ++clicksByServer;
      const auto nearest = std::min_element(presses.begin() + pressesBefore, presses.end(),
                                            [server](double a, double b) {
                                              return std::fabs(a - server) < std::fabs(b - server);
                                            });
      clicks.push_back(server - *nearest);
    }
    if (row.evento == "pagina" && row.tentativa != 0) {
      // The last page-sized drawing stamped at or before the page's time (the stamp is whole
      // milliseconds, the time is not), within a second.
      const Drawing* drawn = nullptr;
      for (const Drawing& d : pages) {
        if (d.serverMs <= server + 1.0 && d.serverMs > server - 1000.0) drawn = &d;
      }
      if (drawn == nullptr) {
        ++pagesMissing;
      } else {
        pagesByStamp.push_back(server - drawn->serverMs);
        pagesByReceipt.push_back(server - drawn->receivedMs);
        if (server - drawn->serverMs > 2.0) {
          slowPages += " " + row.detalhe + "(" + std::to_string(row.tentativa) + ")";
        }
      }
    }
    if (row.evento == "escolha") {
      choiceAt = row.tMs;
      // The choice's release: the first one the server stamped at or after its press.
      const auto release = std::lower_bound(releases.begin(), releases.end(), server);
      if (release == releases.end()) ++releasesMissing;
      releaseAt = release != releases.end() ? *release - offset : choiceAt;
      held.push_back(releaseAt - choiceAt);
    }
    if (row.evento == "inicio_espera") {
      delayStart = row.tMs;
      delayMs = std::atof(row.detalhe.c_str()) * 1000.0;
    }
    if (row.evento == "fim_espera") {
      waits.push_back(row.tMs - delayStart - delayMs);
      delayEnd = row.tMs;
      delayEndLate.push_back(row.tMs - releaseAt - delayMs);
    }
    if (row.evento == "resposta") answerAt = row.tMs;
    if (row.evento == "pagina" && row.detalhe == "telabranca" && answerAt >= 0) {
      answerToBlank.push_back(row.tMs - answerAt);
      answerAt = -1;
    }
    if (row.evento == "inicio_tarefa") {
      taskStart = row.tMs;
      taskPrepared.push_back(row.tMs - delayEnd);
    }
    if (row.evento == "pagina" && row.detalhe == "eloA") {
      choiceToTask.push_back(row.tMs - choiceAt - delayMs);
      taskDrawn.push_back(row.tMs - taskStart);
      if (std::fabs(row.tMs - choiceAt - delayMs) > 5.0) {
        char slow[96];
        std::snprintf(slow, sizeof slow, " %d(+%.1f ms, task started at %.3f)", row.tentativa,
                      row.tMs - choiceAt - delayMs, taskStart + offset);
        slowWaits += slow;
      }
    }
  }

  std::printf("trials %d, rows %zu, presses seen %zu, page-sized drawings seen %zu\n", kTrials,
              rows.size(), presses.size() - pressesBefore, pages.size());
  std::printf("clicks timed by the X server's stamp: %d of %d\n", clicksByServer, clickRows);
  Report("(a) click - server's stamp of its press", clicks, "target within 1 ms", 1.0);
  Report("(b) page - drawing's server stamp", pagesByStamp, "target within 2 ms", 2.0);
  Report("(b) page - drawing's notice received here", pagesByReceipt, "target within 2 ms",
         2.0);
  if (pagesMissing > 0) std::printf("pages without a drawing found: %d\n", pagesMissing);
  if (!slowPages.empty()) std::printf("pages over 2 ms after their drawing:%s\n", slowPages.c_str());
  Report("(c) fim_espera - inicio_espera - delay", waits, "target within +-5 ms", 5.0);
  Report("(c) choice click to task page - delay", choiceToTask,
         "target: median within +-3 ms, p99 |e| within 8 ms", 8.0);
  if (!slowWaits.empty()) std::printf("task pages over 5 ms late, by trial:%s\n", slowWaits.c_str());
  std::printf("the choice-to-task-page span in parts:\n");
  if (releasesMissing > 0) {
    std::printf("    choices without a release seen (taken as released at the press): %d\n",
                releasesMissing);
  }
  Report("    choice's release - its press", held, "the button held down");
  Report("    fim_espera - release - delay", delayEndLate, "the timer");
  Report("    inicio_tarefa - fim_espera", taskPrepared, "the task's preparation");
  Report("    task page - inicio_tarefa", taskDrawn, "the page's drawing");
  Report("answer click to the blank page", answerToBlank, "no target");
  return 0;
}
