// tobrin.exe under Wine on a private X display: the time from starting the Windows program (the
// zip's program folder, as scripts/windows e2e names it in VANTIRO_WINDOWS_APP, in the Wine
// prefix WINEPREFIX) to its setup window mapped and painted, over several starts, beside the
// Linux tobrin's. Sounds go through the sound library's dummy driver, so that no error box for a
// missing sound device holds the start.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "../support/figures.h"
#include "tobrin_driver.h"
#include "wait_until.h"
#include "wine_tobrin.h"

namespace {

using vantiro::testing::TobrinDriver;
using vantiro::testing::WineTobrin;

constexpr int kRuns = 7;

// Prints the median and the maximum of the series, the first start (which warms the file cache
// and, under Wine, starts the prefix's own processes) left out.
void Print(const char* what, std::vector<double> values) {
  const double first = values.front();
  values.erase(values.begin());
  std::printf("%-44s median %7.1f ms  max %7.1f ms  (first start %7.1f ms, n=%zu)\n", what,
              vantiro::bench::Percentile(values, 0.5),
              *std::max_element(values.begin(), values.end()), first, values.size());
}

// The time until the setup window's title panel is painted (no longer black), wherever the
// window system placed the window; negative when it was not.
double Painted(TobrinDriver& tobrin, std::chrono::steady_clock::time_point started) {
  const auto place = tobrin.SetupWindowPlace();
  if (!place) return -1;
  if (!tobrin.client().WaitForPixelNot(place->first + 24, place->second + 16, 0x000000,
                                       std::chrono::seconds(20))) {
    return -1;
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
      .count();
}

}  // namespace

int main() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("WINEDEBUG", "-all", 1);
  setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
  vantiro::bench::PrintLoadAverage();

  std::vector<double> mapped, painted;
  for (int run = 0; run < kRuns; ++run) {
    WineTobrin tobrin;
    const auto started = std::chrono::steady_clock::now();
    tobrin.Start();
    const double map = tobrin.WaitForSetupWindow().count();
    const double paint = map < 0 ? -1 : Painted(tobrin.driver(), started);
    if (map < 0 || paint < 0) {
      std::printf("run %d: the setup window of tobrin.exe did not show\n", run);
      return 1;
    }
    mapped.push_back(map);
    painted.push_back(paint);
    tobrin.driver().CloseSetupWindow(std::chrono::seconds(20));
  }
  Print("tobrin.exe under Wine: start to setup mapped", mapped);
  Print("tobrin.exe under Wine: start to setup painted", painted);

  std::vector<double> linuxMapped;
  for (int run = 0; run < kRuns; ++run) {
    TobrinDriver tobrin(VANTIRO_APP_DIR);
    tobrin.Start();
    const double map = tobrin.WaitForSetupWindow().count();
    if (map < 0) {
      std::printf("run %d: the setup window of tobrin did not show\n", run);
      return 1;
    }
    linuxMapped.push_back(map);
    tobrin.CloseSetupWindow(std::chrono::seconds(10));
  }
  Print("tobrin on Linux: start to setup mapped", linuxMapped);
  return 0;
}
