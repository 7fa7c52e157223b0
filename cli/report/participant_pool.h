#pragma once
// The sessions of one participant under one protocol, pooled: one row per participant, protocol
// and condition, its point the pooled point of the sessions' points (analysis/pooled_point.h).
// A participant is one name, byte for byte as the sessions' headers write it: "Ana" and "ANA",
// "P1" and "P01" are other participants, never pooled together (the report lists them side by
// side, report/session_order.h); a protocol, the file name the session's header gives, compared
// the same way. Rows come in the order of the sessions given
// (by participant, then protocol as first met), conditions in their order.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/discount_rate.h"
#include "analysis/pooled_point.h"
#include "report/reported_session.h"

namespace vantiro::cli {

struct Tpooledrow {
  std::string participant;  // Windows-1252, as the participant's first session writes it
  std::string protocol;     // Windows-1252, the protocol's name in the first session's header
  std::int32_t condition = 1;
  // The sessions (indexes into the sessions given) whose titration gave this condition a point,
  // in order; the last kPoolSessions of them are the window.
  std::vector<std::size_t> sessions;
  std::int32_t settledInWindow = 0;  // the window's sessions whose titration settled
  std::string age;                   // the age of the participant's last session in the window
  std::optional<double> ageYears;
  // The fixed alternative's waits, when every session of the window had the same pair.
  std::optional<std::int32_t> af1;
  std::optional<std::int32_t> af2;
  Tpooledpoint pooled;
  std::optional<Tdiscountrate> rate;  // with a point and one pair of fixed waits
};

// sessions: in the report's order (report/session_order.h), which puts the sessions of one
// participant together.
std::vector<Tpooledrow> PoolSessions(const std::vector<Treportedsession>& sessions);

// How many participants the sessions (in the report's order) have, told apart as the rows tell
// them.
std::size_t ParticipantCount(const std::vector<Treportedsession>& sessions);

}  // namespace vantiro::cli
