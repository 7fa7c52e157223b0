// vantiro table on about 100 MB of session records (sessions of 120 trials as tobrin writes them,
// a condition summary every 30 trials, names and dates that vary): the whole command on one file
// of 100 MB and on 1,000 files of 100 kB, writing to a stream that discards everything and to a
// string stream, and reading a record's bytes in memory alone. Each prints its speed as
// "MB=<n>/s" (1 MB = 10^6 bytes of records).
// Target: the whole command on 100 MB in under 2 s on the 2-core machine.
//
//   ./scripts/bench            (or build/bench/bench_table after ./scripts/build.sh)
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "files/file_write.h"
#include "throughput.h"
#include "command_line/dispatch.h"
#include "records/record_reader.h"
#include "table/csv.h"
#include "table/table_command.h"
#include "table/trial_table.h"

namespace vantiro::cli {
namespace {

using vantiro::bench::CommandBenchmark;
using vantiro::bench::NullBuffer;
using vantiro::bench::ReadWholeFileBenchmark;
using vantiro::bench::SetSpeed;

constexpr std::int64_t kTargetBytes = 100'000'000;
constexpr std::int64_t kSmallFiles = 1'000;

void AddLine(std::string& text, const std::string& line) { text.append(line).append("\r\n"); }

// Sessions one after the other until the text holds at least bytes bytes, as tobrin writes
// them: Windows-1252, CR LF after every line.
std::string Records(std::int64_t bytes, std::uint32_t seed) {
  std::string text;
  text.reserve(static_cast<std::size_t>(bytes) + 16'384);
  AddLine(text, "Vantiro 1.0");
  std::uint32_t state = seed;
  const auto draw = [&state](std::uint32_t below) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % below;
  };
  for (int session = 1; static_cast<std::int64_t>(text.size()) < bytes; ++session) {
    AddLine(text, "Participante: Jo\xE3o da Silva " + std::to_string(session) + ", " +
                      std::to_string(7 + draw(10)) + " anos");
    AddLine(text, "Experimentador: Ana Concei\xE7\xE3o");
    // A day above 12, so that the date reads one way only and data_iso takes it without warning.
    AddLine(text, "Sess\xE3o realizada em " + std::to_string(13 + draw(16)) + "/03/2011, 10:" +
                      std::to_string(10 + draw(50)) + ":31");
    AddLine(text, "Protocolo: treino.txt");
    AddLine(text, "Instru\xE7\xF5" "es: instrucoes.jpg");
    AddLine(text, session % 2 == 0 ? "Marcardor de pontos vis\xEDvel."
                                   : "Marcardor de pontos n\xE3o vis\xEDvel.");
    int pointsA = 0;
    int pointsB = 0;
    for (int trial = 1; trial <= 120; ++trial) {
      if (trial % 30 == 1 && trial > 1) {
        AddLine(text, "-----");
        AddLine(text, "FIM DA CONDI\xC7\xC3O");
        AddLine(text, "Pontos elo A: " + std::to_string(pointsA));
        AddLine(text, "Pontos elo B: " + std::to_string(pointsB));
        AddLine(text, "-----");
        pointsA = pointsB = 0;
      }
      const bool fixed = draw(2) == 0;
      const int first = static_cast<int>(draw(11));
      const int second = static_cast<int>(draw(11));
      const bool right = draw(5) != 0;
      const int sum = right ? first + second : (first + second + 1) % 21;
      AddLine(text, "-----");
      AddLine(text, "Tentativa " + std::to_string(trial));
      AddLine(text, fixed ? "Escolha: FIXO" : "Escolha: AJUST\xC1VEL");
      AddLine(text, "Atraso: " + std::to_string(fixed ? 5 + draw(6) : 1 + draw(40)));
      AddLine(text, "Soma: " + std::to_string(sum));
      AddLine(text, "Escolheu " + std::to_string(first) + " e " + std::to_string(second) +
                        (right ? " (correto)" : " (errado)"));
      if (right) ++(fixed ? pointsA : pointsB);
    }
    AddLine(text, "-----");
    AddLine(text, "Fim da sess\xE3o: 10:" + std::to_string(10 + draw(50)) + ":02");
  }
  return text;
}

// The record files, written once into a fresh temporary folder that is removed at exit: one of
// about 100 MB, and 1,000 of about 100 kB.
class RecordFiles {
 public:
  static const RecordFiles& Get() {
    static const RecordFiles files;
    return files;
  }
  const std::string& Large() const { return large_; }
  const std::vector<std::string>& Small() const { return small_; }
  std::int64_t LargeBytes() const { return largeBytes_; }
  std::int64_t SmallBytes() const { return smallBytes_; }

 private:
  RecordFiles() {
    std::string folder = (std::filesystem::temp_directory_path() / "vantiro-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = folder;
    large_ = folder + "/P01417.txt";
    const std::string text = Records(kTargetBytes, 1);
    largeBytes_ = static_cast<std::int64_t>(text.size());
    std::ofstream(large_, std::ios::binary) << text;
    for (std::int64_t i = 0; i < kSmallFiles; ++i) {
      small_.push_back(folder + "/P" + std::to_string(i) + ".txt");
      const std::string record = Records(kTargetBytes / kSmallFiles, static_cast<std::uint32_t>(i));
      smallBytes_ += static_cast<std::int64_t>(record.size());
      std::ofstream(small_.back(), std::ios::binary) << record;
    }
  }
  ~RecordFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::string folder_;
  std::string large_;
  std::vector<std::string> small_;
  std::int64_t largeBytes_ = 0;
  std::int64_t smallBytes_ = 0;
};

void TableToNullStream(benchmark::State& state, const std::vector<std::string>& paths,
                       std::int64_t bytes) {
  NullBuffer buffer;
  std::ostream out(&buffer);
  std::ostream err(&buffer);
  for (auto _ : state) {
    const int status = RunTable({paths, std::nullopt}, out, err);
    if (status != 0) state.SkipWithError("the records gave warnings");
    benchmark::DoNotOptimize(status);
  }
  SetSpeed(state, bytes);
}

void TableToStringStream(benchmark::State& state, const std::vector<std::string>& paths,
                         std::int64_t bytes) {
  std::size_t written = 0;
  for (auto _ : state) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunTable({paths, std::nullopt}, out, err);
    if (status != 0) state.SkipWithError("the records gave warnings");
    written = out.str().size();
    benchmark::DoNotOptimize(written);
  }
  SetSpeed(state, bytes);
  state.counters["output_bytes"] = static_cast<double>(written);
}

void BM_TableOneFileToNullStream(benchmark::State& state) {
  const RecordFiles& files = RecordFiles::Get();
  TableToNullStream(state, {files.Large()}, files.LargeBytes());
}
BENCHMARK(BM_TableOneFileToNullStream)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_TableOneFileToStringStream(benchmark::State& state) {
  const RecordFiles& files = RecordFiles::Get();
  TableToStringStream(state, {files.Large()}, files.LargeBytes());
}
BENCHMARK(BM_TableOneFileToStringStream)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_TableThousandFilesToNullStream(benchmark::State& state) {
  const RecordFiles& files = RecordFiles::Get();
  TableToNullStream(state, files.Small(), files.SmallBytes());
}
BENCHMARK(BM_TableThousandFilesToNullStream)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_TableThousandFilesToStringStream(benchmark::State& state) {
  const RecordFiles& files = RecordFiles::Get();
  TableToStringStream(state, files.Small(), files.SmallBytes());
}
BENCHMARK(BM_TableThousandFilesToStringStream)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The whole command as a user runs it, from the words of its command line: the CSV to standard
// output (here a stream that drops it) or to a file with -o.
void BM_CommandToStandardOutput(benchmark::State& state) {
  const RecordFiles& files = RecordFiles::Get();
  CommandBenchmark(state, {"table", files.Large()}, files.LargeBytes(), kExitOk);
}
BENCHMARK(BM_CommandToStandardOutput)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_CommandToFile(benchmark::State& state) {
  const RecordFiles& files = RecordFiles::Get();
  const std::string csv = files.Large() + ".csv";
  CommandBenchmark(state, {"table", files.Large(), "-o", csv}, files.LargeBytes(), kExitOk, csv);
}
BENCHMARK(BM_CommandToFile)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The parts of the command on the large file: reading the file, reading the record from bytes in
// memory, and writing the rows of a record already read.
void BM_ReadFile(benchmark::State& state) {
  const auto& input = RecordFiles::Get();
  ReadWholeFileBenchmark(state, input.Large(), input.LargeBytes());
}
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_ReadRecordInMemory(benchmark::State& state) {
  const RecordFiles& files = RecordFiles::Get();
  const std::string bytes = ReadWholeFile(files.Large());
  std::size_t sessions = 0;
  for (auto _ : state) {
    const Trecordfile record = ReadRecordFile(bytes);
    sessions = record.sessions.size();
    benchmark::DoNotOptimize(sessions);
  }
  SetSpeed(state, files.LargeBytes());
  state.counters["sessions"] = static_cast<double>(sessions);
}
BENCHMARK(BM_ReadRecordInMemory)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_RowsToNullStream(benchmark::State& state) {
  const RecordFiles& files = RecordFiles::Get();
  const Trecordfile record = ReadRecordFile(ReadWholeFile(files.Large()));
  NullBuffer buffer;
  std::ostream out(&buffer);
  for (auto _ : state) {
    Tcsvwriter csv(out);
    WriteTrialRows(csv, files.Large(), record, nullptr);
  }
  SetSpeed(state, files.LargeBytes());
}
BENCHMARK(BM_RowsToNullStream)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
}  // namespace vantiro::cli

BENCHMARK_MAIN();
