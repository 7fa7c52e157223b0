#pragma once
// When the sessions of a record started, as their timing file tells it: the detail of each
// session's inicio_sessao row, the start's local date and time (AAAA-MM-DDTHH:MM:SS), the same
// moment as the record's start line writes in the regional form. A timing file written before
// tobrin kept the moment there has the detail empty, and tells nothing of it.
#include <string>
#include <vector>

#include "records/record_file.h"
#include "records/timing_file.h"

namespace vantiro::cli {

// One entry for each session of the record: its start, or empty where the timing file has none.
std::vector<std::string> SessionStarts(const Trecordfile& record, const Ttimingfile& timing);

}  // namespace vantiro::cli
