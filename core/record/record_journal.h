#pragma once
// The session record's journal: registro/<stem>-<run>.parcial beside the finished records, where
// <stem> is the participant's name by the record's file-name rule and <run> (the program's start
// time and process number) keeps two runs in the same folder apart. At the next start, a journal
// left behind becomes a record by the record's own rule, named after the participant of its last
// session header. A timing journal beside it (timing/timing_journal.h) is kept with it, as the
// timing file of the same stem and number.
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_layer.h"
#include "journal/journal_recovery.h"
#include "journal/line_journal.h"
#include "random/random.h"
#include "record/session_record.h"

namespace vantiro {

// The folder of records and journals: basedir + "registro" (basedir ends with "/").
std::string RecordFolder(const std::string& basedir);

// The part of a journal's name that tells the run: its start as local date and time, then its
// process number, as "20260105-100000-4242".
std::string JournalRunPart(std::time_t startedAt, std::int64_t processId);

// The journal's file name for a participant's name; it leaves room for its timing journal's
// longer extension.
std::string RecordJournalName(std::string_view name, const std::string& runPart);

// Creates the record's journal for the participant's name, holding what the record holds so
// far, and makes it follow the record. Gives no journal, and the system's error number in
// *error, when the journal cannot be created.
std::unique_ptr<LineJournal> OpenRecordJournal(FileLayer& files, const std::string& basedir,
                                               std::string_view name, const std::string& runPart,
                                               Tsessionrecord& record,
                                               LineJournal::Durability durability, int* error);

// The record file's stem for a journal: the participant's name of its last participant line
// (split at the last ", " before " anos") by the file-name rule, leaving room bytes for what
// follows the stem; without such a line, the name part of the journal's own file name.
std::string RecordStemOfJournal(const std::string& journalName, std::string_view lines,
                                std::size_t room = kRecordNameRoom);

// Turns every record journal left in basedir's record folder into a record, and its timing
// journal, when one lies beside it, into the timing file of the same stem and number (its stem
// then leaving room for the timing file's name). A record journal without a timing journal
// becomes a record alone, as ever. A timing journal whose record journal is gone becomes a timing
// file alone, named after the journal's name part and numbered so that no record of that name
// and number exists; one that a timing file already holds is removed. A timing journal whose
// record journal is still there (held by a running program, or not kept) is left with it.
std::vector<JournalOutcome> RecoverRecordJournals(FileLayer& files, const std::string& basedir,
                                                  Trandom& random);

}  // namespace vantiro
