// The experiment screen at work, in this process on Qt's offscreen platform (raster painting,
// no display): the number task's start (record lines, the background JPEG and five bitmaps
// loaded, the first paint of the task page, the music started) and the motion step (five numbers
// moved, bounces sounded, the areas they leave and enter repainted). Each figure is the time of
// one event, from the handler's call to the end of its painting; median and 99th percentile over
// many events. The media are the staged default set; the sound library runs its dummy driver.
#include <QApplication>
#include <QStackedWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "random/random.h"
#include "regional_clock/regional_clock.h"
#include "screen/mainform.h"
#include "setup/config.h"
#include "../support/figures.h"

namespace {

using vantiro::bench::Percentile;

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

void Print(const char* name, const std::vector<double>& ms, double targetMs) {
  std::printf("%-44s n=%4zu  median %7.3f ms  p99 %7.3f ms  max %7.3f ms  (target: median < %g ms)\n",
              name, ms.size(), Percentile(ms, 0.5), Percentile(ms, 0.99),
              *std::max_element(ms.begin(), ms.end()), targetMs);
}

double PeakResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("SDL_AUDIODRIVER", "dummy");
  QApplication app(argc, argv);
  const std::string basedir = std::string(VANTIRO_APP_DIR) + "/";
  vantiro::SeededRandom random(20261216);
  const vantiro::Tregionalclock clock;
  vantiro::runner::Tconfig config(random, clock, basedir);
  // Periods that never elapse here: the events are delivered one by one and timed.
  vantiro::runner::Tmainform mainform(config.protocol(), config.registro, random, clock, basedir,
                                      {std::chrono::hours(24), std::chrono::hours(24)});
  config.protocol().LoadProtocol(basedir + "protocolos/demonstracao.txt");
  mainform.Show();
  QApplication::processEvents();

  std::vector<double> taskStarts;
  std::vector<double> motionSteps;
  for (int task = 0; task < 200; ++task) {
    // The delay of a choice of A or B runs out now.
    vantiro::Tsession& s = mainform.session.state;
    s.choice = 1 + task % 2;
    s.phase = vantiro::Tphase::phDelay;
    s.delay = 0;
    s.ticks = 0;
    s.trialno = 1;
    auto t0 = Clock::now();
    mainform.contadorTimer();
    mainform.repaint();
    taskStarts.push_back(Ms(Clock::now() - t0).count());
    for (int step = 0; step < 60; ++step) {
      t0 = Clock::now();
      mainform.movetimerTimer();
      QApplication::processEvents();
      motionSteps.push_back(Ms(Clock::now() - t0).count());
    }
    mainform.StopMotion();
    mainform.StopMusic();
  }
  std::printf("screen %dx%d, page area at (%d, %d)\n", mainform.width(), mainform.height(),
              mainform.controls().book->x(), mainform.controls().book->y());
  Print("task start (JPEG, 5 bitmaps, first paint)", taskStarts, 30);
  Print("motion step (5 numbers moved and repainted)", motionSteps, 2);
  std::printf("peak resident memory of this process: %.1f MiB\n", PeakResidentMiB());
  return 0;
}
