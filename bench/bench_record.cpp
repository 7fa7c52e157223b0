// A long session's record: 1,000,000 lines appended, then saved in one write. Reports the time
// of the whole, the record's bytes, the memory it holds and the heap allocations it made.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "random/random.h"
#include "record/record_lines.h"
#include "record/session_record.h"
#include "session_files/session_save.h"
#include "support/counting_new.h"

namespace vantiro {
namespace {

constexpr int kLines = 1'000'000;

// The lines of one trial, as a session appends them.
std::array<std::string, 6> TrialLines() {
  namespace rl = recordlines;
  return {rl::Separator(), rl::Trial(123), rl::Choice(2), rl::Delay(14), rl::Sum(13),
          rl::Answer(7, 6, true)};
}

void AppendThenSave(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "vantiro-bench-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::filesystem::create_directory(folder + "/registro");
  const std::string basedir = folder + "/";
  const auto lines = TrialLines();
  SeededRandom random(1);
  long long allocations = 0;
  std::size_t bytes = 0;
  std::size_t held = 0;
  for (auto _ : state) {
    const long long before = bench::allocations.load();
    Tsessionrecord record;
    for (int i = 0; i < kLines; ++i) record.AddLine(lines[static_cast<std::size_t>(i % 6)]);
    const auto path = SaveRecord(record, "P01", basedir, random);
    allocations = bench::allocations.load() - before;
    bytes = record.Bytes().size();
    held = record.Bytes().capacity();
    state.PauseTiming();
    std::filesystem::remove(*path);
    state.ResumeTiming();
  }
  state.counters["record_bytes"] = static_cast<double>(bytes);
  state.counters["held_per_byte"] = static_cast<double>(held) / static_cast<double>(bytes);
  state.counters["allocations"] = static_cast<double>(allocations);
  std::filesystem::remove_all(folder);
}
BENCHMARK(AppendThenSave)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
}  // namespace vantiro

BENCHMARK_MAIN();
