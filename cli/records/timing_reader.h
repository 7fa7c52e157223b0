#pragma once
// Reads a timing file's bytes back into its rows. Nothing in the bytes makes it fail: a file that
// does not start with the timing header gives no rows and one warning; each row that is cut,
// holds the wrong number of fields, an unknown event or source, a malformed number or detail, or
// stands out of order (its session or trial number going back, a session not starting with its
// inicio_sessao row) is left out with a warning; an inicio_sessao row whose detail is neither empty
// nor a date and time AAAA-MM-DDTHH:MM:SS is kept, for the session's other rows, its detail left
// out with a warning. Times need not grow from row to row: a click's
// time comes from the window system and a page's after its repaint, each written when known.
#include <string>
#include <string_view>

#include "records/timing_file.h"

namespace vantiro::cli {

Ttimingfile ReadTimingFile(std::string_view bytes);

// Where the timing file of a record lies: beside it, its ".txt" replaced by ".tempos.csv"; for a
// record's journal ("...parcial"), its timing journal ("...tempos.parcial").
std::string TimingPathBeside(std::string_view recordPath);

}  // namespace vantiro::cli
