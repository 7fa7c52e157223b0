#pragma once
// What a session's record and timing file say of its trials and events, read back to compare them
// with each other, and one program's session with another's.
#include <ostream>
#include <string>
#include <vector>

#include "timing_rows.h"

namespace vantiro::testing {

// What a record or a timing file says of one trial.
struct TrialSaid {
  std::string choice;  // FIXO or AJUSTAVEL
  std::string delay, sum, first, second, result;
  bool operator==(const TrialSaid&) const = default;
};
void PrintTo(const TrialSaid& trial, std::ostream* out);

std::vector<TrialSaid> TrialsOfRecord(const std::string& record);
std::vector<TrialSaid> TrialsOfTiming(const std::vector<TimingRow>& rows);

// The record with what differs from one session of the same inputs to the next left out: the
// session's date and time, its end's, and the numbers drawn (each trial's sum, the picks and
// whether they made the sum) become "#".
std::string WithoutDrawnValues(const std::string& record);

// The rows' events in order, "tentativa:evento" ("tentativa:pagina:NAME" for pages), the clicks
// on numbers aside (a loaded machine may need more of them) and the feedback page of a right
// answer aside.
std::vector<std::string> EventsOf(const std::vector<TimingRow>& rows);

}  // namespace vantiro::testing
