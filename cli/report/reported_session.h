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
  // The protocol the titration was replayed with; empty when none was found.
  std::optional<std::string> protocol;
  bool withTimes = false;             // the record's timing file gave the trials' times
  std::optional<Tplotdata> plot;      // with the replayed titration
  std::optional<Tstopreason> stop;    // why it stopped before its end, from the timing file
  // "linha N: TEXT" or "TEXT", UTF-8: about the record, its protocol and its timing file.
  std::vector<std::string> warnings;
};

}  // namespace vantiro::cli
