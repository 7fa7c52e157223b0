#pragma once
// vantiro plot RECORD [--protocol FILE] -o OUT.png|OUT.svg: a picture of one session, its
// titration replayed with the protocol given or else the one the record names, found as report
// finds it (replay/record_protocol.h).
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "analysis/indifference.h"

namespace vantiro::cli {

struct Tplotoptions {
  std::string record;
  std::optional<std::string> protocol;
  std::string output;          // ends in .png or .svg
  std::int32_t session = 1;    // from 1, in the record's order
  // Free-choice trials averaged for the indifference point.
  std::int32_t lastFree = kSettlingTrials;
  std::int32_t width = 1000;
  std::int32_t height = 600;
  // A second panel with the choice times, from the timing file beside the record.
  bool choiceTimes = false;
};

// Writes the picture; warnings and errors on err. Returns 0 when the picture was written without
// warnings, 1 otherwise.
int RunPlot(const Tplotoptions& options, std::ostream& err);

}  // namespace vantiro::cli
