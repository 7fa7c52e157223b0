#pragma once
// The files of a run's sessions: the record and the timing log are two streams of one journaled
// session. From the first start, a journal of each follows its stream line by line beside the
// records (session_names.h), made durable at the end of each step of the session; at the close
// the record and its timing file are saved under one name and number, and only then do the
// journals go. A run that ends otherwise leaves its journals for the next start to recover
// (recovery.h).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "random/random.h"
#include "record/session_record.h"
#include "session_files/file_layer.h"
#include "session_files/line_journal.h"
#include "session_files/recovery.h"
#include "timing_file/timing_log.h"

namespace vantiro {

class Tsessionfiles {
 public:
  // The files of record and timing, kept in basedir's record folder (basedir ends with "/")
  // through files.
  Tsessionfiles(FileLayer& files, std::string basedir, Tsessionrecord& record,
                Ttiminglog& timing);
  // The streams are followed no more; journals not yet removed stay on disk, to be recovered.
  ~Tsessionfiles();
  Tsessionfiles(const Tsessionfiles&) = delete;
  Tsessionfiles& operator=(const Tsessionfiles&) = delete;

  // The system's error numbers of the journals that could not be created (0: created, or not
  // tried because the record's journal could not be).
  struct Tjournalerrors {
    int record = 0;
    int timing = 0;
  };
  // Starts the session's journals for the participant's name, each holding what its stream
  // holds so far, unless it runs already (a second start goes on in it; one that could not be
  // made at an earlier start is tried again).
  // Without a journal the session goes on, and its files are still saved at the close.
  Tjournalerrors Start(std::string_view name);
  // Saves the record named after name, with its timing file beside it; then the journals go.
  // Gives the record's path, or nothing when there was nothing to save (SaveRecord). Fails like
  // SaveRecord; the journals then stay, following their streams.
  std::optional<std::string> Close(std::string_view name, Trandom& random);
  // Recovers what earlier runs left in the record folder (RecoverRecordJournals).
  std::vector<JournalOutcome> Recover(Trandom& random);

  // basedir + "registro".
  std::string Folder() const;
  // The journals, from the first start until the close; null without one.
  LineJournal* recordJournal() const { return recordJournal_.get(); }
  LineJournal* timingJournal() const { return timingJournal_.get(); }

 private:
  FileLayer& files_;
  const std::string basedir_;
  const std::string runPart_;  // tells this run's journals from others' in the same folder
  Tsessionrecord& record_;
  Ttiminglog& timing_;
  std::unique_ptr<LineJournal> recordJournal_;
  std::unique_ptr<LineJournal> timingJournal_;
};

// Creates the record's journal for the participant's name, holding what the record holds so
// far, and makes it follow the record. Names taken get "-2" to "-99" after the run. Gives no
// journal, and the system's error number in *error, when the journal cannot be created.
std::unique_ptr<LineJournal> OpenRecordJournal(FileLayer& files, const std::string& basedir,
                                               std::string_view name, const std::string& runPart,
                                               Tsessionrecord& record,
                                               LineJournal::Durability durability, int* error);

// Creates the timing journal beside recordJournal, holding what the log holds so far, and makes
// it follow the log. Gives no journal, and the system's error number in *error, when the journal
// cannot be created (its name is taken, the disk is full, ...).
std::unique_ptr<LineJournal> OpenTimingJournal(FileLayer& files, const LineJournal& recordJournal,
                                               Ttiminglog& log,
                                               LineJournal::Durability durability, int* error);

}  // namespace vantiro
