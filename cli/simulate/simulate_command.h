#pragma once
// vantiro simulate PROTOCOL: a whole session of the protocol in the session core, on a virtual
// clock, with a simulated participant.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "simulate/choice_rule.h"

namespace vantiro::cli {

struct Tsimulateoptions {
  std::string protocol;
  Tchoicerule choose;
  double accuracy = 1.0;
  std::uint64_t seed = 1;
  std::int64_t reactionMs = 1000;
  std::string start = "2026-01-05T10:00:00";
  std::string participant = "simulado";
  std::string age;
  std::string experimenter = "vantiro";
  std::string instructions = "instrucoes.jpg";
  bool pointsVisible = true;
  // Where the session record is written; its timing file goes beside it (TimingPathOfRecord).
  std::optional<std::string> output;
};

// Prints the session's length and the adjustable delay after every trial on out; problems on
// err. Returns 0 when the session reached its end, 1 when it stopped before.
int RunSimulate(const Tsimulateoptions& options, std::ostream& out, std::ostream& err);

}  // namespace vantiro::cli
