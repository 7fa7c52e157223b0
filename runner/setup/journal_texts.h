#pragma once
// The experimenter's texts about the session's journal: the warnings when it, or the journal of
// the session's times, cannot be created at a session's start, and the warning that lists what
// became of the journals found at the start.
#include <QString>
#include <string>
#include <vector>

#include "session_files/line_journal.h"
#include "session_files/recovery.h"

namespace vantiro::runner {

// Why a file operation failed, in Portuguese, from the system's error number.
QString ReasonText(int error);

// The warning at a session's start when its journal cannot be created in folder.
QString JournalNotCreatedText(const std::string& folder, int error);

// The warning at a session's start when the journal of its times cannot be created in folder
// (the record's journal could).
QString TimingJournalNotCreatedText(const std::string& folder, int error);

// The notice, while a session runs, that its journal or the journal of its times is not being
// written (LineJournal::error), naming each one's file (in the record folder) and why; empty while both hold every line
// (either may be null: not created).
QString JournalsNotWrittenText(const LineJournal* record, const LineJournal* timing);

// The warning that lists each journal recovered or not recovered from folder.
QString RecoveryText(const std::string& folder, const std::vector<JournalOutcome>& outcomes);

}  // namespace vantiro::runner
