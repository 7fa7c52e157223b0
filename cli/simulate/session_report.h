#pragma once
// What vantiro simulate prints: a line per trial with the choice, the wait, the answer and the
// adjustable delay once the trial was over, then the session's length.
#include <cstdint>
#include <ostream>

#include "headless/virtual_session.h"

namespace vantiro::cli {

void WriteSessionReport(const Tsessionoutcome& outcome, std::int64_t lengthMs, std::ostream& out);

}  // namespace vantiro::cli
