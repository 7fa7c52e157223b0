// The real program on a private X display (Xvfb): the time from starting the staged tobrin to
// its setup window mapped and painted, over several starts; then one session driven with real
// input (names, dialogs, start, a choice, a number task) and the program's peak resident memory
// while the numbers move and the music plays. Without a sound card the sound library's dummy
// driver stands in, so that no error box holds the start.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "tobrin_driver.h"

namespace {

using vantiro::testing::TobrinDriver;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  const bool soundCard = std::filesystem::exists("/dev/snd");
  if (!soundCard) setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::printf("sound: %s\n", soundCard ? "the system's device" : "dummy driver (no sound card)");

  std::vector<double> mapped;
  std::vector<double> painted;
  for (int run = 0; run < 7; ++run) {
    TobrinDriver tobrin(VANTIRO_APP_DIR);
    tobrin.Start();
    const double map = tobrin.WaitForSetupWindow().count();
    const double paint = tobrin.WaitForSetupPainted().count();
    if (map < 0 || paint < 0) {
      std::printf("run %d: the setup window did not show\n", run);
      return 1;
    }
    if (run > 0) {  // the first start warms the file cache
      mapped.push_back(map);
      painted.push_back(paint);
    }
    tobrin.CloseSetupWindow(std::chrono::seconds(10));
  }
  std::printf("start to setup window mapped:  median %6.1f ms  max %6.1f ms  (n=%zu)\n",
              Median(mapped), *std::max_element(mapped.begin(), mapped.end()), mapped.size());
  std::printf("start to setup window painted: median %6.1f ms  max %6.1f ms  (target < 400 ms)\n",
              Median(painted), *std::max_element(painted.begin(), painted.end()));

  TobrinDriver tobrin(VANTIRO_APP_DIR);
  tobrin.Write("protocolos/bench.txt", "---tentativa 1\r\nsim\r\nsim\r\n1\r\n1\r\n4\r\nnao\r\nnao\r\n");
  tobrin.Start();
  if (tobrin.WaitForSetupWindow().count() < 0) return 1;
  tobrin.FillIn("Bench", "9", "Bench");
  tobrin.OpenProtocol(tobrin.App("protocolos/bench.txt"));
  tobrin.OpenInstructions(tobrin.App("protocolos/instrucoes.jpg"));
  tobrin.StartSession();
  tobrin.ClickPage(TobrinDriver::kInstructions);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  tobrin.ClickPage(TobrinDriver::kPictureB);
  if (!tobrin.WaitForTask(std::chrono::seconds(10))) {
    std::printf("the number task did not start\n");
    return 1;
  }
  std::this_thread::sleep_for(std::chrono::seconds(3));
  std::printf("peak resident memory during a session: %.1f MiB  (target < 120 MB)\n",
              tobrin.PeakResidentMiB());
  return 0;
}
