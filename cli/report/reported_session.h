#pragma once
// One session as the report shows it: where it comes from, what was found in it, the picture of
// its titration, and the warnings about its files.
#include <optional>
#include <string>
#include <vector>

#include "analysis/session_analysis.h"
#include "plot/plot_data.h"
#include "records/session_stops.h"

namespace vantiro::cli {

struct Treportedsession {
  std::string record;                 // the record's path, as given
  std::int32_t sessionsInRecord = 1;  // how many sessions the record holds
  Tsessionanalysis analysis;
  // What the titration was replayed with: the timing file that keeps the blocks the session
  // ran, or else the protocol file; empty when there was neither.
  std::optional<std::string> protocol;
  bool withTimes = false;             // the record's timing file gave the trials' times
  std::optional<Tplotdata> plot;      // with the replayed titration
  std::optional<Tstopreason> stop;    // why it stopped before its end, from the timing file
  // "linha N: TEXT" or "TEXT", UTF-8: about the record, its protocol and its timing file.
  std::vector<std::string> warnings;
};

}  // namespace vantiro::cli
