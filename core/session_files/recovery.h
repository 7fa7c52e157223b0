#pragma once
// Recovery of the journals that a run left behind when it ended without saving its session (a
// crash, a kill, a power cut). At the program's start each record journal in the record folder
// whose lock is free becomes a record by the record's own rule, holding the journal's complete
// lines and the lines its timing journal proves the session had fixed (proven_lines.h), and its
// timing journal the timing file of the same stem and number; each is made no more open than its
// journal; only then do the journals go. A journal whose lock is held belongs to a running
// program and is left alone; a line cut short by the crash is dropped.
//
// Nothing is read through a link, nor from a file that is not a plain file of the user running
// the program; such a journal, one that cannot be read, one that holds no complete line and one
// whose record cannot be made stay where they are, and are listed as not recovered.
#include <string>
#include <vector>

#include "random/random.h"
#include "session_files/file_layer.h"

namespace vantiro {

// What became of one journal.
struct JournalOutcome {
  enum class Kind {
    kRecovered,    // kept in a new final file
    kAlreadyKept,  // a final file already held its lines
    kUnreadable,   // the journal could not be opened or read (error)
    kRefused,      // not a file to read (refusal)
    kIncomplete,   // it holds no complete line
    kNotKept,      // the final file could not be made (failure)
  };
  // Why a journal was not read.
  enum class Refusal {
    kLink,        // a symbolic link
    kNotRegular,  // a folder, a pipe, a device, ...
    kNotOwned,    // another user's file
  };
  Kind kind = Kind::kRecovered;
  std::string journal;      // the journal's file name
  std::string kept;         // the final file's path (recovered, already kept)
  int error = 0;            // system error number (unreadable)
  Refusal refusal = Refusal::kLink;  // (refused)
  std::string failure;      // the failure's text (not kept)
  int removeError = 0;      // the journal could not be removed after all (recovered, kept)
};

// Turns every record journal left in basedir's record folder into a record, and its timing
// journal, when one lies beside it, into the timing file of the same stem and number (its stem
// then leaving room for the timing file's name). A record journal without a timing journal
// becomes a record alone. A timing journal whose record journal is gone becomes a timing file
// alone, named after the journal's name part and numbered so that no record of that name and
// number exists; one that a timing file already holds is removed. A timing journal whose record
// journal is still there (held by a running program, or not kept) is left with it; an empty one
// beside a record journal goes with it. Gives what became of each journal that was not left
// alone, record journals first, each kind in the order of their names; a folder that cannot be
// read gives nothing.
std::vector<JournalOutcome> RecoverRecordJournals(FileLayer& files, const std::string& basedir,
                                                  Trandom& random);

}  // namespace vantiro
