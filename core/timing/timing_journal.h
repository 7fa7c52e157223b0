#pragma once
// The timing file's journal, the twin of the session record's: it lies beside the record's
// journal under the same name with ".tempos.parcial" in place of ".parcial"
// (registro/P01-20110314-100531-4242.tempos.parcial), follows the timing log row by row, and is
// recovered together with the record's journal into a record and a timing file of the same stem
// and number (see RecoverRecordJournals).
#include <memory>
#include <string>
#include <string_view>

#include "files/file_layer.h"
#include "journal/line_journal.h"
#include "timing/timing_log.h"

namespace vantiro {

inline constexpr std::string_view kTimingJournalExtension = ".tempos.parcial";
// Bytes the timing journal's name takes beyond its record journal's.
inline constexpr std::size_t kTimingJournalRoom =
    kTimingJournalExtension.size() - kJournalExtension.size();

bool IsTimingJournalName(std::string_view name);
// "<x>.parcial" gives "<x>.tempos.parcial", and back.
std::string TimingJournalName(std::string_view recordJournalName);
std::string RecordJournalNameOfTiming(std::string_view timingJournalName);

// Creates the timing journal beside recordJournal, holding what the log holds so far, and makes
// it follow the log. Gives no journal, and the system's error number in *error, when the journal
// cannot be created (its name is taken, the disk is full, ...).
std::unique_ptr<LineJournal> OpenTimingJournal(FileLayer& files, const LineJournal& recordJournal,
                                               Ttiminglog& log,
                                               LineJournal::Durability durability, int* error);

// The bytes up to and with the last CR LF that ends a row: one outside a quoted field.
std::string_view CompleteRows(std::string_view bytes);

}  // namespace vantiro
