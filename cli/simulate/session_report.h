#pragma once
// What vantiro simulate prints: a line per trial with the choice, the wait, the answer and the
// adjustable delay once the trial was over, then the session's length.
#include <cstdint>
#include <ostream>

#include "headless/virtual_session.h"

namespace vantiro::cli {

void WriteSessionReport(const Tsessionoutcome& outcome, std::int64_t lengthMs, std::ostream& out);

// Seconds from milliseconds with a decimal comma, without trailing zeros: 312000 gives "312",
// 312050 gives "312,05".
std::string Seconds(std::int64_t ms);

}  // namespace vantiro::cli
