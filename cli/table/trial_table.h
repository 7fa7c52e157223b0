#pragma once
// The table of trials: one row for each complete trial of a record, with the values of its
// session's header repeated on every row, so that rows from many records stand in one table.
#include <string_view>

#include "records/record_file.h"
#include "records/trial_times.h"
#include "replay/titration_replay.h"
#include "table/sheet_writer.h"

namespace vantiro::cli {

// The header row; withReplay adds the three columns of the titration replayed with a protocol,
// withTimes the four columns of the trials' times.
void WriteTrialTableHeader(SheetWriter& csv, bool withReplay, bool withTimes = false);

// The rows of one record's trials, in the order of the file. path names the record as the user
// gave it. replay, when given, is the titration of the same record (one entry per trial); a trial
// it knows nothing of gets empty titration columns. With withTimes, the times of the trials
// follow, empty where times (the record's timing file) has none.
void WriteTrialRows(SheetWriter& csv, std::string_view path, const Trecordfile& record,
                    const Treplay* replay, bool withTimes = false,
                    const Ttrialtiming* times = nullptr);

}  // namespace vantiro::cli
