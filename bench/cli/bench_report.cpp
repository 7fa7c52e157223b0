// vantiro report on a folder of 100 session records, each with its timing file (two conditions
// of 40 free trials and a few forced ones; target: under 2 s): the whole command from its command
// line, the page and the summary table written.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "command_line/dispatch.h"
#include "files/file_write.h"
#include "protocol/protocol.h"
#include "protocol/text_line_store.h"
#include "simulate/simulate_command.h"
#include "temp_folder.h"

namespace {

using vantiro::testing::TempFolder;

constexpr int kSessions = 100;

// Two conditions of 44 blocks: fixed delays of 2 and 20 s, then 5 and 15 s, every eleventh block
// forced.
std::string TwoConditions() {
  vantiro::TextLineStore store;
  vantiro::Tprotocol protocol(store);
  for (int i = 0; i < 88; ++i) {
    const bool second = i >= 44;
    protocol.AppendBlock(i + 1, {"sim", i % 11 == 10 ? "nao" : "sim", second ? "5" : "2",
                                 second ? "15" : "20", "10", i == 44 ? "sim" : "nao",
                                 i == 44 ? "sim" : "nao"});
  }
  return protocol.Text();
}

void BM_ReportOfAHundredSessions(benchmark::State& state) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "protocolos");
  std::filesystem::create_directories(folder / "registro");
  const std::string protocolPath = (folder / "protocolos" / "duas.txt").string();
  vantiro::WriteFileReplacing(protocolPath, TwoConditions());
  for (int i = 0; i < kSessions; ++i) {
    vantiro::cli::Tsimulateoptions options;
    options.protocol = protocolPath;
    options.choose = {vantiro::cli::Tchoicerule::Kind::kDiscount, 0.02 * (1 + i % 50)};
    options.accuracy = 0.85;
    options.seed = static_cast<std::uint64_t>(i + 1);
    options.participant = "P" + std::to_string(100 + i);
    options.age = std::to_string(6 + i % 6) + " anos";
    options.output = (folder / "registro" / ("P" + std::to_string(100 + i) + ".txt")).string();
    std::ostringstream out;
    std::ostringstream err;
    if (vantiro::cli::RunSimulate(options, out, err) != 0) {
      state.SkipWithError(err.str().c_str());
      return;
    }
  }
  const std::string html = (folder / "relatorio.html").string();
  const std::vector<std::string> words = {"report", (folder / "registro").string(), "-o", html,
                                          "--csv", (folder / "resumo.csv").string(), "--force"};
  for (auto _ : state) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = vantiro::cli::RunVantiro(words, out, err);
    if (status != 0) state.SkipWithError(err.str().c_str());
  }
  state.counters["sessoes"] = kSessions;
  state.counters["html_MB"] =
      static_cast<double>(std::filesystem::file_size(html)) / (1024.0 * 1024.0);
  state.SetLabel("target: under 2000 ms");
}
BENCHMARK(BM_ReportOfAHundredSessions)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
