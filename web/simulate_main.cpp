// vantiro_web_simulate: one session of the session core on virtual time, as vantiro simulate
// PROTOCOL --accuracy 0.8 --seed SEED runs it, for the web build's tests: built for the desktop
// and for WebAssembly (run by node) from the same sources, the two must write the same bytes.
//   vantiro_web_simulate PROTOCOL SEED [timing]
// writes the record's bytes (with timing, the timing file's) to the standard output, whether or
// not the session ended; a session that did not end is told on the standard error, with status 1.
// Only the record's session date differs from vantiro simulate's (calendar_clock.h).
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "protocol/protocol.h"
#include "protocol/text_line_store.h"
#include "random/random.h"
#include "record/session_header.h"
#include "record/session_record.h"
#include "simulate/simulated_participant.h"
#include "virtual_session/virtual_run.h"
#include "timing_file/timing_log.h"

namespace {

// 2026-01-05 10:00:00, vantiro simulate's start.
constexpr std::int64_t kStart = 1'767'607'200;
// A week of virtual time, vantiro simulate's limit.
constexpr std::int64_t kLimitMs = 7LL * 24 * 3600 * 1000;
constexpr std::int64_t kReactionMs = 1000;
constexpr double kAccuracy = 0.8;

int Usage() {
  std::cerr << "uso: vantiro_web_simulate PROTOCOLO SEMENTE [timing]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vantiro;
  if (argc < 3 || argc > 4) return Usage();
  const std::string_view seedText = argv[2];
  std::uint64_t seed = 0;
  const char* const last = seedText.data() + seedText.size();
  const auto [end, error] = std::from_chars(seedText.data(), last, seed);
  if (error != std::errc() || end != last) return Usage();
  const bool timingWanted = argc == 4 && std::string_view(argv[3]) == "timing";
  if (argc == 4 && !timingWanted) return Usage();

  // The protocol's bytes as a web page is given them, without the core's file layer.
  std::ifstream file(argv[1], std::ios::binary);
  if (!file) {
    std::cerr << "vantiro_web_simulate: " << argv[1] << ": não foi lido\n";
    return 2;
  }
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  TextLineStore store;
  Tprotocol protocol(store);
  TextBuffer text = ProtocolText(std::move(bytes));
  protocol.AdoptText(text);

  Tsessionrecord record;
  Ttiminglog timing;
  SeededRandom random(seed);
  web::Tvirtualrun session(protocol, record, timing, random, kStart, kReactionMs);
  // vantiro simulate's header: its default participant, experimenter and instructions.
  const std::string path = argv[1];
  const std::string name = path.substr(path.find_last_of('/') + 1);
  AppendSessionHeader(record, {"simulado", "", "vantiro", session.Clock().Now(), name,
                               "instrucoes.jpg", true});
  cli::Tsimulatedparticipant participant({cli::Tchoicerule::Kind::kAlternate, 0.0}, kAccuracy,
                                         seed);
  const web::Trunoutcome outcome = session.Run(participant, kLimitMs);

  std::cout << (timingWanted ? timing.Bytes() : record.Bytes()) << std::flush;
  if (outcome.kind != web::Trunoutcome::Kind::kEnded) {
    std::cerr << "vantiro_web_simulate: " << outcome.message << "\n";
    return 1;
  }
  return 0;
}
