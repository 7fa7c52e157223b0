#pragma once
// What the tool's benchmarks share: a stream that drops what it is given, the throughput
// counters, and the time to read a whole input file.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "command_line/dispatch.h"
#include "files/file_write.h"

namespace vantiro::bench {

// A stream buffer that takes every byte and keeps none.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c == traits_type::eof() ? 0 : c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Bytes and megabytes of input handled per second.
inline void SetSpeed(benchmark::State& state, std::int64_t bytes) {
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["MB"] = benchmark::Counter(static_cast<double>(bytes) / 1e6,
                                            benchmark::Counter::kIsIterationInvariantRate);
}

// Reading a whole input file, the first part of every command's time.
inline void ReadWholeFileBenchmark(benchmark::State& state, const std::string& path,
                                   std::int64_t bytes) {
  for (auto _ : state) {
    const std::string read = ReadWholeFile(path);
    benchmark::DoNotOptimize(read.data());
  }
  SetSpeed(state, bytes);
}

// The whole command as a user runs it, from the words of its command line, on an input of the
// given size; standard output and error are dropped, and the file of -o, if any, is removed at
// the end. The command must end with the status given.
inline void CommandBenchmark(benchmark::State& state, const std::vector<std::string>& words,
                             std::int64_t bytes, int status, const std::string& outputFile = {}) {
  NullBuffer buffer;
  std::ostream out(&buffer);
  std::ostream err(&buffer);
  for (auto _ : state) {
    if (cli::RunVantiro(words, out, err) != status) {
      state.SkipWithError("the command ended with another status");
    }
  }
  SetSpeed(state, bytes);
  if (!outputFile.empty()) std::remove(outputFile.c_str());
}

}  // namespace vantiro::bench
