#pragma once
// The record's lines that a crash kept from its journal although the session had already fixed
// them, told by the timing journal beside it: a kill in the seconds after an answer (its blank
// page, before the answer line is written) or in a condition pause (before the condition's end
// lines are written). Only lines fixed by the record's own rules from what the rows prove are
// given, and only where the journal holds every line before them:
//   - the answer line, from the last `resposta` row's judgement and two numbers, when that row
//     has no answer line yet and nothing but pages, errors, holds and a new session's start came
//     after it;
//   - the condition summary, from the points of the condition that ended (its right answers of
//     each alternative since the last pause's end), when the last step of the session is the
//     start of a condition pause whose summary is not written yet (or the pause's end itself, its
//     summary not written whole: the lines that follow those the journal ends with).
#include <string>
#include <string_view>

namespace vantiro {

// The lines (each with CR LF) that complete the journal's complete lines, as the timing journal's
// complete rows prove them; empty when the rows prove nothing more (no rows, a journal that
// stopped earlier, a session that went on past the missing lines).
std::string ProvenLines(std::string_view lines, std::string_view rows);

}  // namespace vantiro
