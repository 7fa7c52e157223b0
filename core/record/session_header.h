#pragma once
// The header lines with which a session starts in the record: participant, experimenter, session
// start, protocol, instructions and points marker, in that order.
#include <string>

#include "clock/clock.h"
#include "record/session_record.h"

namespace vantiro {

// The values as typed or chosen, Windows-1252 bytes.
struct Tsessionstart {
  std::string participant;
  std::string age;
  std::string experimenter;
  Tstamp startedAt;
  std::string protocolFile;      // file name without folder
  std::string instructionsFile;  // file name without folder
  bool pointsVisible = true;
};

void AppendSessionHeader(Tsessionrecord& record, const Tsessionstart& start);

}  // namespace vantiro
