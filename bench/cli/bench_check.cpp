// vantiro check on a protocol of about 100 MB (about 1.9 million blocks as lusket writes them,
// with a pause every 200 blocks and a few findings): the whole command writing to a stream that
// discards everything and to a string stream, and its two parts, reading the file and the
// analysis of the bytes in memory. Each prints its speed as "MB=<n>/s" (1 MB = 10^6 bytes).
// Target: the whole command on 100 MB in under 2 s on the 2-core machine.
//
//   ./scripts/bench            (or build/bench/bench_check after ./scripts/build.sh)
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>

#include "check/check_command.h"
#include "command_line/dispatch.h"
#include "checker/protocol_check.h"
#include "files/file_write.h"
#include "throughput.h"

namespace vantiro::cli {
namespace {

using vantiro::bench::CommandBenchmark;
using vantiro::bench::NullBuffer;
using vantiro::bench::ReadWholeFileBenchmark;
using vantiro::bench::SetSpeed;

constexpr std::int64_t kTargetBytes = 100'000'000;

// The protocol: blocks as lusket writes them, CR LF after every line; the delays vary, a pause
// every 200 blocks; every 50,000th block has a delay line with a trailing blank (an error) and
// every 70,000th a flag "Sim" (a warning).
std::string ProtocolText() {
  std::string text;
  text.reserve(static_cast<std::size_t>(kTargetBytes) + 64);
  for (std::int64_t n = 1; static_cast<std::int64_t>(text.size()) < kTargetBytes; ++n) {
    const bool both = n % 3 != 0;
    text += "---tentativa " + std::to_string(n) + "\r\n";
    text += both || n % 2 == 0 ? "sim\r\n" : "nao\r\n";
    text += both || n % 2 == 1 ? "sim\r\n" : "nao\r\n";
    text += std::to_string(2 + n % 7) + (n % 50'000 == 0 ? " \r\n" : "\r\n");
    text += std::to_string(5 + n % 11) + "\r\n";
    text += std::to_string(8 + n % 5) + "\r\n";
    text += n % 70'000 == 0 ? "Sim\r\n" : (n % 400 == 1 ? "sim\r\n" : "nao\r\n");
    text += n % 200 == 1 && n > 1 ? "sim\r\n" : "nao\r\n";
  }
  return text;
}

// The protocol file, written once into a fresh temporary folder that is removed at exit.
class ProtocolFile {
 public:
  static const ProtocolFile& Get() {
    static const ProtocolFile file;
    return file;
  }
  const std::string& Path() const { return path_; }
  std::int64_t Bytes() const { return bytes_; }

 private:
  ProtocolFile() {
    std::string folder = (std::filesystem::temp_directory_path() / "vantiro-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = folder;
    path_ = folder + "/protocolo.txt";
    const std::string text = ProtocolText();
    bytes_ = static_cast<std::int64_t>(text.size());
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~ProtocolFile() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::string folder_;
  std::string path_;
  std::int64_t bytes_ = 0;
};

void BM_CheckToNullStream(benchmark::State& state) {
  const ProtocolFile& file = ProtocolFile::Get();
  NullBuffer buffer;
  std::ostream out(&buffer);
  std::ostream err(&buffer);
  for (auto _ : state) {
    const int status = RunCheck({file.Path()}, out, err);
    benchmark::DoNotOptimize(status);
  }
  SetSpeed(state, file.Bytes());
}
BENCHMARK(BM_CheckToNullStream)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_CheckToStringStream(benchmark::State& state) {
  const ProtocolFile& file = ProtocolFile::Get();
  std::size_t written = 0;
  for (auto _ : state) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCheck({file.Path()}, out, err);
    benchmark::DoNotOptimize(status);
    written = out.str().size();
  }
  SetSpeed(state, file.Bytes());
  state.counters["output_bytes"] = static_cast<double>(written);
}
BENCHMARK(BM_CheckToStringStream)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The whole command as a user runs it, from the words of its command line, its report written
// with -o.
void BM_CommandToFile(benchmark::State& state) {
  const ProtocolFile& file = ProtocolFile::Get();
  const std::string report = file.Path() + ".report";
  // The protocol holds a few findings on purpose.
  CommandBenchmark(state, {"check", file.Path(), "-o", report}, file.Bytes(), cli::kExitFindings,
                   report);
}
BENCHMARK(BM_CommandToFile)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The parts: reading the file, and the analysis of bytes already in memory.
void BM_ReadFile(benchmark::State& state) {
  const auto& input = ProtocolFile::Get();
  ReadWholeFileBenchmark(state, input.Path(), input.Bytes());
}
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_AnalysisInMemory(benchmark::State& state) {
  const ProtocolFile& file = ProtocolFile::Get();
  const std::string bytes = ReadWholeFile(file.Path());
  std::size_t findings = 0;
  for (auto _ : state) {
    const Tcheckreport report = CheckProtocol(bytes);
    findings = report.findings.size();
    benchmark::DoNotOptimize(findings);
  }
  SetSpeed(state, file.Bytes());
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_AnalysisInMemory)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
}  // namespace vantiro::cli

BENCHMARK_MAIN();
