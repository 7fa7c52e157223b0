/*
 * Keeps an on-disk copy of two in-memory streams while a session runs, and swaps the copies for
 * final files at its end. Start creates the record's journal first and derives the timing
 * journal's name from it, then each journal listens to its stream. Close saves both streams from
 * memory, not from the journals, before it detaches and removes them. The streams hold plain
 * pointers to the journals, so a listener is cleared before its journal is destroyed.
 */
#include "session_files/session_files.h"

#include <cerrno>

#include "files/path_parts.h"
#include "session_files/session_names.h"
#include "session_files/session_save.h"

namespace vantiro {
namespace {

// Names tried when a journal's name is taken: the plain one, then "-2" to "-99" after it.
constexpr int kJournalNameTries = 99;

}  // namespace

std::unique_ptr<LineJournal> OpenRecordJournal(FileLayer& files, const std::string& basedir,
                                               std::string_view name, const std::string& runPart,
                                               Tsessionrecord& record,
                                               LineJournal::Durability durability, int* error) {
  std::unique_ptr<LineJournal> journal;
  for (int k = 1; k <= kJournalNameTries && !journal; ++k) {
    // With the run "R" the tries are "R", "R-2" and so on to "R-99"; the suffix is part of the
    // run, so the stem is cut to leave room for it.
    const std::string run = k == 1 ? runPart : runPart + "-" + std::to_string(k);
    journal = LineJournal::Create(files, RecordFolder(basedir), RecordJournalName(name, run),
                                  record.Bytes(), durability, error);
    // Only a taken name is worth another try; any other error would meet the next name too.
    if (*error != EEXIST) break;
  }
  if (journal) record.SetListener(journal.get());
  return journal;
}

std::unique_ptr<LineJournal> OpenTimingJournal(FileLayer& files, const LineJournal& recordJournal,
                                               Ttiminglog& log,
                                               LineJournal::Durability durability, int* error) {
  const std::string& path = recordJournal.path();
  // Built from the name the record journal really got, so a "-2" there is carried over and the
  // pair still matches. A taken name is not retried, as another would break the pairing.
  std::unique_ptr<LineJournal> journal =
      LineJournal::Create(files, FolderOf(path), TimingJournalName(NameOf(path)), log.Bytes(),
                          durability, error);
  if (journal) log.SetListener(journal.get());
  return journal;
}

Tsessionfiles::Tsessionfiles(FileLayer& files, std::string basedir, Tsessionrecord& record,
                             Ttiminglog& timing)
    : files_(files),
      basedir_(std::move(basedir)),
      runPart_(files.RunPart()),
      record_(record),
      timing_(timing) {}

// The body runs before the journal members are destroyed, so neither stream is left pointing at a
// dead listener. Both streams must outlive this object.
Tsessionfiles::~Tsessionfiles() {
  timing_.SetListener(nullptr);
  record_.SetListener(nullptr);
}

Tsessionfiles::Tjournalerrors Tsessionfiles::Start(std::string_view name) {
  Tjournalerrors errors;
  if (!recordJournal_) {
    recordJournal_ = OpenRecordJournal(files_, basedir_, name, runPart_, record_,
                                       LineJournal::Durability::kOnWorker, &errors.record);
    if (!recordJournal_) return errors;
    // Clears the EEXIST that an earlier, taken name may have left.
    errors.record = 0;
  }
  // A timing journal that could not be made at an earlier start is tried again, holding every
  // row so far.
  if (timingJournal_) return errors;
  timingJournal_ = OpenTimingJournal(files_, *recordJournal_, timing_,
                                     LineJournal::Durability::kOnWorker, &errors.timing);
  if (timingJournal_) errors.timing = 0;
  return errors;
}

std::optional<std::string> Tsessionfiles::Close(std::string_view name, Trandom& random) {
  std::optional<std::string> saved =
      SaveRecord(record_, name, basedir_, random, files_, &timing_);
  // Journals and listeners stay as they are here, and also when SaveRecord throws.
  if (!saved) return saved;
  // The record and its timing file are durable with their folder: only now may the journals go.
  if (timingJournal_) {
    timing_.SetListener(nullptr);
    timingJournal_->Remove();
    // An empty pointer lets the next Start create a new journal.
    timingJournal_.reset();
  }
  // Removed last, so a stop in between leaves a record journal without its timing journal, not the
  // reverse.
  if (recordJournal_) {
    record_.SetListener(nullptr);
    recordJournal_->Remove();
    recordJournal_.reset();
  }
  return saved;
}

std::vector<JournalOutcome> Tsessionfiles::Recover(Trandom& random) {
  return RecoverRecordJournals(files_, basedir_, random);
}

std::string Tsessionfiles::Folder() const { return RecordFolder(basedir_); }

}  // namespace vantiro
