// The protocol in memory at 1,000 and 100,000 blocks (8,000 and 800,000 lines): loading from disk,
// the reads of any block, the count of complete blocks and appending blocks. The reads and the
// appends do the same work at both sizes; what still differs for the reads is the memory's
// latency, since a random block of a large protocol lies outside the processor's caches.
//
//   ./scripts/bench            (or build/bench/bench_protocol after ./scripts/build.sh)
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "protocol/protocol.h"
#include "protocol/text_line_store.h"

namespace vantiro {
namespace {

const Tblocktexts kValues = {"sim", "nao", "5", "10", "12", "nao", "sim"};

// The text the editor writes for blocks 1..blocks, with the given line break.
std::string ProtocolText(std::int64_t blocks, const std::string& lineBreak) {
  std::string text;
  for (std::int64_t n = 1; n <= blocks; ++n) {
    text += BlockHeaderLine(n) + lineBreak;
    for (const std::string& value : kValues) text += value + lineBreak;
  }
  return text;
}

// Page faults of the process so far: first touches of memory fresh from the kernel, which cost
// per byte and make most of the time of the operations that take new memory.
double PageFaults() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_minflt + usage.ru_majflt);
}

// Page faults per iteration, or per item of an iteration, as the counter name.
class FaultCounter {
 public:
  FaultCounter(benchmark::State& state, const char* name, double itemsPerIteration = 1)
      : state_(state), name_(name), items_(itemsPerIteration), start_(PageFaults()) {}
  ~FaultCounter() {
    state_.counters[name_] = benchmark::Counter((PageFaults() - start_) / items_,
                                                benchmark::Counter::kAvgIterations);
  }
  FaultCounter(const FaultCounter&) = delete;
  FaultCounter& operator=(const FaultCounter&) = delete;

 private:
  benchmark::State& state_;
  const char* name_;
  double items_;
  double start_;
};

// Gives the memory freed so far back to the kernel (called untimed, between rounds), so that
// every round, small or large, takes fresh memory as a program's first round does, rather than
// small rounds reusing what the allocator keeps at hand while large ones get new pages.
void FreshMemory() { ::malloc_trim(0); }

// A file in a temporary folder, removed at the end.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& bytes) {
    char folder[] = "/tmp/bench_protocol.XXXXXX";
    if (::mkdtemp(folder) == nullptr) std::abort();
    folder_ = folder;
    path_ = folder_ + "/protocolo.txt";
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~ScratchFile() {
    ::unlink(path_.c_str());
    ::rmdir(folder_.c_str());
  }
  const std::string& path() const { return path_; }

 private:
  std::string folder_;
  std::string path_;
};

// Block numbers spread over the whole protocol, drawn once so that every read lands elsewhere.
std::vector<std::int64_t> SpreadBlocks(std::int64_t blocks) {
  std::mt19937_64 generator(2024);
  std::uniform_int_distribution<std::int64_t> draw(1, blocks);
  std::vector<std::int64_t> numbers(4096);
  for (auto& n : numbers) n = draw(generator);
  return numbers;
}

// A protocol of state.range(0) blocks held in memory.
struct Loaded {
  explicit Loaded(std::int64_t blocks) : protocol(store), spread(SpreadBlocks(blocks)) {
    store.Assign(ProtocolText(blocks, "\r\n"));
  }
  TextLineStore store;
  Tprotocol protocol;
  std::vector<std::int64_t> spread;
};

// Loading the file into an empty protocol, as a program does. The file is in the system's cache
// (it was just written); the memory is fresh from the kernel each time, as for a program's first
// load (see FreshMemory).
void LoadFromDisk(benchmark::State& state, const std::string& lineBreak) {
  const ScratchFile file(ProtocolText(state.range(0), lineBreak));
  const FaultCounter faults(state, "faults");
  for (auto _ : state) {
    {
      TextLineStore store;
      Tprotocol protocol(store);
      protocol.LoadProtocol(file.path());
      benchmark::DoNotOptimize(protocol.LineCount());
      state.PauseTiming();
    }
    FreshMemory();
    state.ResumeTiming();
  }
  state.counters["lines"] = static_cast<double>(state.range(0) * kBlockLines);
}

void BM_LoadProtocol_CRLF(benchmark::State& state) { LoadFromDisk(state, "\r\n"); }
void BM_LoadProtocol_LF(benchmark::State& state) { LoadFromDisk(state, "\n"); }

// One read of a block, again and again, each time of another block spread over the protocol.
template <typename Read>
void BM_ReadAnyBlock(benchmark::State& state, Read read) {
  Loaded p(state.range(0));
  std::size_t k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(read(p.protocol, p.spread[k++ & 4095]));
}

void BM_CompleteBlocks(benchmark::State& state) {
  Loaded p(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(p.protocol.CompleteBlocks());
}

// Building a protocol of N blocks from the empty text, block by block as the editor does: the
// time per block is the amortised cost of AppendBlock, growth of the text included, into fresh
// memory each round (see FreshMemory).
void BM_AppendBlock_Amortised(benchmark::State& state) {
  const std::int64_t blocks = state.range(0);
  const FaultCounter faults(state, "faults_per_block", static_cast<double>(blocks));
  for (auto _ : state) {
    {
      TextLineStore store;
      Tprotocol protocol(store);
      for (std::int64_t n = 1; n <= blocks; ++n) protocol.AppendBlock(n, kValues);
      benchmark::DoNotOptimize(protocol.LineCount());
      state.PauseTiming();
    }
    FreshMemory();
    state.ResumeTiming();
  }
  state.counters["per_block"] = benchmark::Counter(
      static_cast<double>(blocks), benchmark::Counter::kIsIterationInvariantRate |
                                       benchmark::Counter::kInvert);
}

// Adding the next blocks to a protocol that already holds N (blocks N+1 to N+1024, timed alone,
// per block); the protocol is set back to its N blocks between rounds, untimed. That reset sweeps
// the whole text through the processor's caches, so a round is long enough for the cold start
// that follows it to weigh nothing per block.
void BM_AppendBlock_Next(benchmark::State& state) {
  constexpr std::int64_t kRound = 1024;
  const std::int64_t blocks = state.range(0);
  const std::string base = ProtocolText(blocks, "\r\n");
  TextLineStore store;
  Tprotocol protocol(store);
  auto appendRound = [&] {
    for (std::int64_t n = blocks + 1; n <= blocks + kRound; ++n) protocol.AppendBlock(n, kValues);
  };
  // One untimed round first: the text's room then holds the round, as it does for a protocol
  // grown by appending, and no round pays the one-off move of the text to a larger room.
  store.Assign(base);
  appendRound();
  for (auto _ : state) {
    store.Assign(base);
    const auto start = std::chrono::steady_clock::now();
    appendRound();
    const auto stop = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count() / kRound);
  }
}

constexpr std::int64_t kSmall = 1'000;
constexpr std::int64_t kLarge = 100'000;

BENCHMARK(BM_LoadProtocol_CRLF)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProtocol_LF)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
// LineAt of each block's ajubase line.
BENCHMARK_CAPTURE(BM_ReadAnyBlock, LineAt, [](const Tprotocol& p, std::int64_t n) {
  return p.LineAt((n - 1) * kBlockLines + 5);
})->Arg(kSmall)->Arg(kLarge);
BENCHMARK_CAPTURE(BM_ReadAnyBlock, HasBlock, [](const Tprotocol& p, std::int64_t n) {
  return p.HasBlock(n);
})->Arg(kSmall)->Arg(kLarge);
BENCHMARK_CAPTURE(BM_ReadAnyBlock, ReadBlock, [](const Tprotocol& p, std::int64_t n) {
  return p.ReadBlock(n);
})->Arg(kSmall)->Arg(kLarge);
BENCHMARK_CAPTURE(BM_ReadAnyBlock, BlockTexts, [](const Tprotocol& p, std::int64_t n) {
  return p.BlockTexts(n);
})->Arg(kSmall)->Arg(kLarge);
BENCHMARK(BM_CompleteBlocks)->Arg(kSmall)->Arg(kLarge);
BENCHMARK(BM_AppendBlock_Amortised)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
// Each round resets 100,000 blocks untimed, so the rounds are counted rather than timed.
BENCHMARK(BM_AppendBlock_Next)->Arg(1)->Arg(kSmall)->Arg(kLarge)->UseManualTime()->Iterations(200);

}  // namespace
}  // namespace vantiro

BENCHMARK_MAIN();
