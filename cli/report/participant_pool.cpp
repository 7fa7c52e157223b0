/*
 * Pools the sessions of each participant and protocol into one row per condition. PoolSessions has
 * Groups gather session indexes, then AddRow collects each condition's points, pools them and
 * solves k from the result. Both Groups and ParticipantCount compare a session with its neighbour
 * only, so the input must already keep each participant's sessions together; otherwise a
 * participant who reappears is counted and grouped anew.
 */
#include "report/participant_pool.h"

#include <algorithm>
#include <utility>

#include "report/session_order.h"

namespace vantiro::cli {
namespace {

const Tconditionanalysis* ConditionOf(const Treportedsession& s, std::int32_t index) {
  for (const Tconditionanalysis& c : s.analysis.conditions) {
    if (c.index == index) return &c;
  }
  return nullptr;
}

// Guards every use of a session's point: the condition may be absent, not analysed, or analysed
// without a point.
bool HasPoint(const Tconditionanalysis* c) {
  return c != nullptr && c->indifference && c->indifference->point;
}

void AddRow(std::vector<Tpooledrow>& rows, const std::vector<Treportedsession>& sessions,
            const std::vector<std::size_t>& group, std::int32_t condition) {
  Tpooledrow row;
  const Tsessionheader& first = sessions[group.front()].analysis.header;
  row.participant = first.participant;
  row.protocol = first.protocol;
  row.condition = condition;
  std::vector<double> points;
  std::optional<std::pair<double, double>> interval;
  for (const std::size_t s : group) {
    const Tconditionanalysis* c = ConditionOf(sessions[s], condition);
    if (!HasPoint(c)) continue;
    row.sessions.push_back(s);
    points.push_back(*c->indifference->point);
    // Overwritten on each pass, so the interval handed to the pooling is that of the last session
    // with a point. Reading low and high unchecked relies on their being set whenever the point
    // is.
    interval = {*c->indifference->low, *c->indifference->high};
  }
  row.pooled = PoolSessionPoints(points, interval);
  const std::size_t window = std::min<std::size_t>(row.sessions.size(), kPoolSessions);
  bool samePair = true;
  // Starts at the window's first session: with 5 sessions and a window of 3, at index 2. The min
  // above keeps the subtraction from wrapping below zero.
  for (std::size_t i = row.sessions.size() - window; i < row.sessions.size(); ++i) {
    const Tconditionanalysis& c = *ConditionOf(sessions[row.sessions[i]], condition);
    if (c.indifference->settled) ++row.settledInWindow;
    if (!c.af1 || !c.af2) {
      samePair = false;
    } else if (!row.af1) {
      row.af1 = c.af1;
      row.af2 = c.af2;
    } else {
      // The order of the waits does not matter: 2 and 8 match 8 and 2.
      samePair = samePair && std::minmax(*c.af1, *c.af2) == std::minmax(*row.af1, *row.af2);
    }
  }
  if (!samePair) {
    row.af1.reset();
    row.af2.reset();
  }
  // The age of the participant's last session counted, or of their last session.
  const std::size_t last = row.sessions.empty() ? group.back() : row.sessions.back();
  row.age = sessions[last].analysis.header.age;
  row.ageYears = AgeInYears(row.age);
  if (row.pooled.point && row.af1 && row.af2) {
    row.rate = SolveDiscountRate({*row.pooled.point, *row.pooled.low, *row.pooled.high},
                                 *row.af1, *row.af2);
  }
  rows.push_back(std::move(row));
}

// The groups of sessions of one participant and protocol, in the order first met. The sessions
// of one participant stand together, as the report's order puts them.
std::vector<std::vector<std::size_t>> Groups(const std::vector<Treportedsession>& sessions) {
  std::vector<std::vector<std::size_t>> groups;
  std::size_t participantFirst = 0;  // the first group of the current participant
  for (std::size_t s = 0; s < sessions.size(); ++s) {
    const Tsessionheader& h = sessions[s].analysis.header;
    if (s == 0 || CompareParticipants(sessions[s - 1].analysis.header.participant, h.participant) != 0) {
      participantFirst = groups.size();
    }
    const auto same = [&](const std::vector<std::size_t>& group) {
      return CompareParticipants(sessions[group.front()].analysis.header.protocol, h.protocol) == 0;
    };
    // Searching from the current participant's first group keeps apart two participants who ran
    // the same protocol. If P1 made groups 0 and 1, P2's search starts at 2, finds nothing and
    // opens a new group.
    const auto found =
        std::find_if(groups.begin() + static_cast<std::ptrdiff_t>(participantFirst), groups.end(), same);
    if (found == groups.end()) {
      groups.push_back({s});
    } else {
      found->push_back(s);
    }
  }
  return groups;
}

}  // namespace

std::vector<Tpooledrow> PoolSessions(const std::vector<Treportedsession>& sessions) {
  std::vector<Tpooledrow> rows;
  for (const std::vector<std::size_t>& group : Groups(sessions)) {
    std::int32_t conditions = 0;
    for (const std::size_t s : group) {
      for (const Tconditionanalysis& c : sessions[s].analysis.conditions) {
        conditions = std::max(conditions, c.index);
      }
    }
    // Runs to the highest index met in the group, so a condition that gave no point still gets its
    // row, with the point empty.
    for (std::int32_t condition = 1; condition <= conditions; ++condition) {
      AddRow(rows, sessions, group, condition);
    }
  }
  return rows;
}

std::size_t ParticipantCount(const std::vector<Treportedsession>& sessions) {
  std::size_t count = 0;
  for (std::size_t s = 0; s < sessions.size(); ++s) {
    if (s == 0 || CompareParticipants(sessions[s - 1].analysis.header.participant,
                               sessions[s].analysis.header.participant) != 0) {
      ++count;
    }
  }
  return count;
}

}  // namespace vantiro::cli
