#pragma once
// The order the report lists its sessions in, the summary first: by participant, then by the
// session's date and time. Names compare as a reader sorts them: letters without regard to case
// or accents, a run of digits by its value ("Part2" before "Part10"). The date and time are the
// header's ISO ones (records/iso_date.h: from the timing file's start of the session, or read from
// the record's texts with --date-order), as data_iso and hora_iso give them. A session whose date
// cannot be read for sure comes after the participant's others; sessions alike in all this keep
// the order of the records given and of the sessions within each.
#include <string_view>
#include <vector>

#include "report/reported_session.h"

namespace vantiro::cli {

void SortSessions(std::vector<Treportedsession>& sessions);

// Negative, 0 or positive as the name a sorts before, with or after b (Windows-1252 bytes).
int CompareNames(std::string_view a, std::string_view b);

// Negative, 0 or positive as the participant (or protocol) named a sorts before, with or after b:
// as CompareNames, then names alike to it ("Ana" and "ANA", "P1" and "P01") by their bytes, so
// that the sessions of each name as written stand together. 0 only for the same bytes: names
// written otherwise are other participants, never pooled together.
int CompareParticipants(std::string_view a, std::string_view b);

}  // namespace vantiro::cli
