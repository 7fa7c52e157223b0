#pragma once
// Reads what the report shows: every session of the records given, each replayed with its
// protocol (replay/record_protocol.h), with the times of its timing file when one lies
// beside it and its start's ISO date and time (records/iso_date.h, read with dateOrder), in the
// order the report lists them (report/session_order.h). What could not be read, and a start whose
// date or time cannot be read for sure, is reported on err as table reports it.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "records/iso_date.h"
#include "report/reported_session.h"

namespace vantiro::cli {

struct Treportinput {
  std::vector<Treportedsession> sessions;
  bool findings = false;  // a file could not be read, or a warning was given
};

Treportinput ReadReportedSessions(const std::vector<std::string>& records,
                                  const std::optional<std::string>& protocol,
                                  std::int32_t lastFree, std::ostream& err,
                                  Tdateorder dateOrder = Tdateorder::kUnknown);

}  // namespace vantiro::cli
