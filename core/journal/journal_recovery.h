#pragma once
// Recovery of the journals that a program left behind when it ended without keeping its list
// (a crash, a kill, a power cut): each journal in a folder whose lock is free becomes its final
// file, holding the journal's complete lines, and is then removed. A journal whose lock is held
// belongs to a running program and is left alone; a line cut short by the crash is dropped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_layer.h"

namespace vantiro {

// How the final files of one kind of list are named and made.
class JournalKeeper {
 public:
  virtual ~JournalKeeper() = default;
  // Whether the journal of this name is one this keeper keeps; the others are left alone.
  virtual bool Takes(const std::string& /*journalName*/) { return true; }
  // An existing final file that already holds exactly these bytes (the list was kept, but its
  // journal outlived it), if any.
  virtual std::optional<std::string> AlreadyKept(const std::string& journalName,
                                                 std::string_view bytes) = 0;
  // Makes a new final file holding bytes; gives its path. Throws the core's Failure.
  virtual std::string Keep(const std::string& journalName, std::string_view bytes) = 0;
};

// What became of one journal.
struct JournalOutcome {
  enum class Kind {
    kRecovered,     // kept in a new final file
    kAlreadyKept,   // a final file already held its lines
    kUnreadable,    // the journal could not be opened or read (error)
    kNotKept,       // the final file could not be made (failure); the journal stays
  };
  Kind kind = Kind::kRecovered;
  std::string journal;      // the journal's file name
  std::string kept;         // the final file's path (recovered, already kept)
  int error = 0;            // system error number (unreadable)
  std::string failure;      // the failure's text (not kept)
  int removeError = 0;      // the journal could not be removed after all (recovered, kept)
};

// The bytes up to and with the last CR LF: the complete lines.
std::string_view CompleteLines(std::string_view bytes);

// Recovers every file of folder whose name ends in the journal extension and whose lock is
// free. Journals with no complete line are removed without a word. Gives what became of each
// other one, in the order of their names; a folder that cannot be read gives nothing.
std::vector<JournalOutcome> RecoverJournals(FileLayer& files, const std::string& folder,
                                            JournalKeeper& keeper);

}  // namespace vantiro
