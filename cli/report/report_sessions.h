#pragma once
// Reads what the report shows: every session of the records given, each replayed with its
// protocol (the one given, or else the one its record names, found beside the record or in the
// protocols folder next to the records folder), with the times of its timing file when one lies
// beside it. What could not be read is reported on err as table reports it.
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
                                  bool isoDates = false,
                                  Tdateorder dateOrder = Tdateorder::kUnknown);

// Where the report looks for the protocol a record names: beside the record, then in
// "../protocolos/" from the record's folder.
std::vector<std::string> ProtocolCandidates(const std::string& recordPath,
                                            const std::string& protocolName);

}  // namespace vantiro::cli
