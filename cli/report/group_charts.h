#pragma once
// The charts of the report's group page, for the participants' rows of one protocol
// (report/participant_pool.h): each condition's indifference points, one mark per participant
// with its interval; and k by age, one mark per participant and condition whose point gives a k
// and whose age is known.
#include <optional>
#include <vector>

#include "chart/drawing.h"
#include "report/participant_pool.h"

namespace vantiro::cli {

// rows: of one protocol, participants in order. A mark for every row with a point: filled when it
// was stable across sessions, open otherwise; a vertical line for its interval.
Tdrawing DrawGroupPoints(const std::vector<const Tpooledrow*>& rows, double width, double height);

// Nothing when no row has both an age and a k at its point. Marks: filled where k is "ajustado",
// open otherwise; a vertical line for k's interval where it is closed at both ends.
std::optional<Tdrawing> DrawRateByAge(const std::vector<const Tpooledrow*>& rows, double width,
                                      double height);

}  // namespace vantiro::cli
