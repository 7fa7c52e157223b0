// vantiro simulate on a 1,000-trial protocol: the whole session on virtual time, the report and
// the record written to a file.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "files/file_write.h"
#include "protocol/protocol.h"
#include "protocol/text_line_store.h"
#include "simulate/simulate_command.h"
#include "temp_folder.h"

namespace {

using vantiro::testing::TempFolder;

// 1,000 blocks: mostly free choices with fixed options of 5 and 15 s and a base of 10 s, a
// forced block now and then, and a condition end every 100 blocks.
std::string ThousandTrials() {
  vantiro::TextLineStore store;
  vantiro::Tprotocol protocol(store);
  for (int i = 0; i < 1000; ++i) {
    const bool forced = i % 10 == 9;
    protocol.AppendBlock(i + 1, {"sim", forced ? "nao" : "sim", "5", "15", "10", "nao",
                                 i > 0 && i % 100 == 0 ? "sim" : "nao"});
  }
  return protocol.Text();
}

void BM_SimulateThousandTrials(benchmark::State& state) {
  TempFolder folder;
  const std::string protocolPath = (folder / "mil.txt").string();
  vantiro::WriteFileReplacing(protocolPath, ThousandTrials());
  vantiro::cli::Tsimulateoptions options;
  options.protocol = protocolPath;
  options.choose = vantiro::cli::ParseChoiceRule(state.range(0) == 0 ? "discount:0.2" : "random:0.5");
  options.accuracy = 0.8;
  options.output = (folder / "registro.txt").string();
  std::int64_t seed = 1;
  for (auto _ : state) {
    options.seed = static_cast<std::uint64_t>(seed++);
    std::ostringstream out;
    std::ostringstream err;
    const int status = vantiro::cli::RunSimulate(options, out, err);
    if (status != 0) state.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(out.str().size());
  }
  state.SetLabel(state.range(0) == 0 ? "discount:0.2" : "random:0.5");
}
BENCHMARK(BM_SimulateThousandTrials)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
