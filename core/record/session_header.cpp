/*
 * Writes a session's header into the record line by line and completes the step only after the
 * last one, so that the listener is not told of a step with half a header.
 */
#include "record/session_header.h"

#include "record/record_lines.h"

namespace vantiro {

void AppendSessionHeader(Tsessionrecord& record, const Tsessionstart& start) {
  record.AddLine(recordlines::Participant(start.participant, start.age));
  record.AddLine(recordlines::Experimenter(start.experimenter));
  record.AddLine(recordlines::SessionStart(start.startedAt.date, start.startedAt.time));
  record.AddLine(recordlines::Protocol(start.protocolFile));
  record.AddLine(recordlines::Instructions(start.instructionsFile));
  record.AddLine(recordlines::PointsMarker(start.pointsVisible));
  record.CompleteStep();
}

}  // namespace vantiro
