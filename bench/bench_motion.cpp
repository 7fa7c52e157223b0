// One motion step of the five numbers, with the screen's requests made as virtual calls to a
// screen that does nothing; counts the heap allocations per step.
#include <benchmark/benchmark.h>

#include "random/random.h"
#include "session/motion.h"
#include "support/counting_new.h"

namespace vantiro {
namespace {

class SilentScreen final : public Tscreen {
 public:
  long long requests = 0;
  void ShowPage(std::string_view) override { ++requests; }
  void SetCover(int, bool) override { ++requests; }
  void SetPoints(int, std::int32_t) override { ++requests; }
  void SetTaskBackground(std::string_view) override { ++requests; }
  void SetQuestion(std::string_view) override { ++requests; }
  void SetNumberPicture(int, std::string_view) override { ++requests; }
  void MoveNumber(int, std::int32_t x, std::int32_t y) override { requests += x + y; }
  void PlaySound(std::string_view relpath) override { requests += relpath.size(); }
  void StartMusic() override {}
  void StopMusic() override {}
  void StartTick() override {}
  void StopTick() override {}
  void StartMotion() override {}
  void StopMotion() override {}
  void Hold() override {}
  void Resume() override {}
};

void MoveNumbersStep(benchmark::State& state) {
  // Steps drawn as a task draws them, so that the numbers keep crossing the page and bouncing.
  Tsession session;
  SeededRandom random(3);
  for (int i = 0; i < kNumbers; ++i) {
    session.dx[i] = random.Below(20) - 10;
    session.dy[i] = random.Below(20) - 10;
  }
  SilentScreen screen;
  const long long before = bench::allocations.load();
  for (auto _ : state) {
    MoveNumbers(session, screen);
    benchmark::DoNotOptimize(session);
  }
  benchmark::DoNotOptimize(screen.requests);
  state.counters["allocations_per_step"] = static_cast<double>(bench::allocations.load() - before) /
                                           static_cast<double>(state.iterations());
}
BENCHMARK(MoveNumbersStep)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace vantiro

BENCHMARK_MAIN();
