#include "session_files/recovery.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>

#include "failure.h"
#include "session_files/proven_lines.h"
#include "session_files/session_names.h"
#include "session_files/session_save.h"

namespace vantiro {
namespace {

using Kind = JournalOutcome::Kind;
using Refusal = JournalOutcome::Refusal;

// How the final files of one kind of journal are named and made.
class JournalKeeper {
 public:
  virtual ~JournalKeeper() = default;
  // Whether the journal of this name is one this keeper keeps; the others are left alone.
  virtual bool Takes(const std::string& journalName) = 0;
  // What of the journal's bytes a crash left complete.
  virtual std::string_view Complete(std::string_view bytes) = 0;
  // An existing final file that already holds exactly these complete bytes (the session was
  // saved, but its journal outlived it), if any. Files made meanwhile are read and written by no
  // more than access allows (the journal's own).
  virtual std::optional<std::string> AlreadyKept(const std::string& journalName,
                                                 std::string_view complete,
                                                 std::uint32_t access) = 0;
  // Makes a new final file holding the complete bytes, read and written by no more than access
  // allows; gives its path. Throws the core's Failure.
  virtual std::string Keep(const std::string& journalName, std::string_view complete,
                           std::uint32_t access) = 0;
};

// Reads into *held what path holds, when it names a plain file of the user's (a copy planted by
// another user does not stand for the journal).
bool ReadOwn(FileLayer& files, const std::string& path, std::string* held) {
  int fd = -1;
  if (files.OpenForReading(path, &fd) != 0) return false;
  FileFacts facts;
  const bool read = files.Describe(fd, &facts) == 0 && facts.regular && facts.ownedByUser &&
                    files.ReadAll(fd, held) == 0;
  files.Close(fd);
  return read;
}

// Whether path names a plain file of the user's that holds exactly bytes.
bool Holds(FileLayer& files, const std::string& path, std::string_view bytes) {
  std::string held;
  return ReadOwn(files, path, &held) && held == bytes;
}

// The first file of folder named stem + number + extension that holds exactly bytes, or bytes
// followed by the lines that the timing rows kept beside it prove (a record completed by an
// earlier recovery, whose journals outlived it).
std::optional<std::string> NumberedFileHolding(FileLayer& files, const std::string& folder,
                                               const std::string& stem,
                                               std::string_view extension,
                                               std::string_view bytes,
                                               std::optional<std::string_view> rows) {
  std::vector<std::string> names;
  if (files.ListFolder(folder, &names) != 0) return std::nullopt;
  for (const std::string& name : names) {
    if (!name.starts_with(stem) || !name.ends_with(extension) ||
        name.size() < stem.size() + extension.size()) {
      continue;
    }
    const std::string_view number = std::string_view(name).substr(
        stem.size(), name.size() - stem.size() - extension.size());
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) {
      continue;
    }
    const std::string path = folder + "/" + name;
    std::string held;
    if (!ReadOwn(files, path, &held) || !held.starts_with(bytes)) continue;
    if (held.size() == bytes.size()) return path;
    // The rows are the timing journal's, or, once it has gone, the timing file's beside it.
    std::string kept;
    std::optional<std::string_view> proof = rows;
    if (!proof && ReadOwn(files, TimingPathOfRecord(path), &kept)) proof = CompleteRows(kept);
    if (proof && held.substr(bytes.size()) == ProvenLines(bytes, *proof)) return path;
  }
  return std::nullopt;
}

// Recovers one journal, open and locked, whose permissions are access.
JournalOutcome RecoverLocked(FileLayer& files, int fd, std::uint32_t access,
                             const std::string& folder, const std::string& name,
                             JournalKeeper& keeper) {
  const std::string path = folder + "/" + name;
  JournalOutcome outcome;
  outcome.journal = name;
  std::string bytes;
  if (const int error = files.ReadAll(fd, &bytes); error != 0) {
    outcome.kind = Kind::kUnreadable;
    outcome.error = error;
    return outcome;
  }
  const std::string_view complete = keeper.Complete(bytes);
  if (complete.empty()) {
    outcome.kind = Kind::kIncomplete;
    return outcome;
  }
  try {
    if (std::optional<std::string> existing = keeper.AlreadyKept(name, complete, access)) {
      outcome.kind = Kind::kAlreadyKept;
      outcome.kept = *existing;
    } else {
      outcome.kept = keeper.Keep(name, complete, access);
    }
  } catch (const Failure& failure) {
    outcome.kind = Kind::kNotKept;
    outcome.failure = failure.Message();
    return outcome;
  }
  // The final file is durable with its folder: only now may the journal go.
  outcome.removeError = files.Unlink(path);
  if (outcome.removeError == 0) files.SyncFolder(folder);
  return outcome;
}

// What a journal found in the record folder turned out to be when opened for recovery.
enum class Found {
  kGone,     // removed meanwhile: recovered by another program starting at the same time
  kNotRead,  // not read, and why
  kRunning,  // its lock is held: a running program writes it
  kReady,    // a plain file of the user, open and locked
};

// Opens the journal at path for recovery, never through a link. *fd is the open file (or -1),
// to be closed by the caller, *facts what it is; *why tells why it is not read.
Found OpenFound(FileLayer& files, const std::string& path, int* fd, FileFacts* facts,
                JournalOutcome* why) {
  if (const int error = files.OpenForReading(path, fd); error != 0) {
    *fd = -1;
    if (error == ENOENT) return Found::kGone;
    if (error == ELOOP) {
      why->kind = Kind::kRefused;
      why->refusal = Refusal::kLink;
    } else {
      why->kind = Kind::kUnreadable;
      why->error = error;
    }
    return Found::kNotRead;
  }
  if (const int error = files.Describe(*fd, facts); error != 0) {
    why->kind = Kind::kUnreadable;
    why->error = error;
    return Found::kNotRead;
  }
  if (!facts->regular) {
    why->kind = Kind::kRefused;
    why->refusal = Refusal::kNotRegular;
    return Found::kNotRead;
  }
  // A journal removed or replaced while its lock was being taken was recovered by another
  // program starting meanwhile.
  if (files.TryLock(*fd) != 0) return Found::kRunning;
  if (!files.StillNamed(*fd, path)) return Found::kGone;
  if (!facts->ownedByUser) {
    why->kind = Kind::kRefused;
    why->refusal = Refusal::kNotOwned;
    return Found::kNotRead;
  }
  return Found::kReady;
}

// Recovers every journal of folder that keeper takes and whose lock is free, in the order of
// their names.
std::vector<JournalOutcome> RecoverJournals(FileLayer& files, const std::string& folder,
                                            JournalKeeper& keeper) {
  std::vector<JournalOutcome> outcomes;
  std::vector<std::string> names;
  if (files.ListFolder(folder, &names) != 0) return outcomes;
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (!IsJournalName(name) || !keeper.Takes(name)) continue;
    int fd = -1;
    FileFacts facts;
    JournalOutcome why;
    why.journal = name;
    switch (OpenFound(files, folder + "/" + name, &fd, &facts, &why)) {
      case Found::kGone:
      case Found::kRunning:
        break;
      case Found::kNotRead:
        outcomes.push_back(std::move(why));
        break;
      case Found::kReady:
        outcomes.push_back(RecoverLocked(files, fd, facts.access, folder, name, keeper));
        break;
    }
    if (fd >= 0) files.Close(fd);
  }
  return outcomes;
}

// The timing journal beside a record journal, locked and read, for as long as this lives. A
// timing journal held by a running program, or one that is not a plain file of the user, counts
// as none.
class HeldTimingJournal {
 public:
  HeldTimingJournal(FileLayer& files, const std::string& folder, const std::string& journalName)
      : files_(files), path_(folder + "/" + TimingJournalName(journalName)) {
    JournalOutcome ignored;
    FileFacts facts;
    std::string bytes;
    if (OpenFound(files_, path_, &fd_, &facts, &ignored) != Found::kReady ||
        files_.ReadAll(fd_, &bytes) != 0) {
      return;
    }
    present_ = true;
    access_ = facts.access;
    empty_ = bytes.empty();
    rows_ = std::string(CompleteRows(bytes));
  }
  ~HeldTimingJournal() {
    if (fd_ >= 0) files_.Close(fd_);
  }
  HeldTimingJournal(const HeldTimingJournal&) = delete;
  HeldTimingJournal& operator=(const HeldTimingJournal&) = delete;

  bool Present() const { return present_; }
  // Who may read and write it: its timing file is made no more open.
  std::uint32_t Access() const { return access_; }
  // Its complete rows (none when it holds no complete row).
  std::optional<std::string_view> Rows() const {
    if (!present_ || rows_.empty()) return std::nullopt;
    return rows_;
  }
  // Its rows are kept, or it held nothing at all: it goes (its folder is made durable with the
  // record journal's removal). One that holds bytes but no complete row stays, to be listed.
  void Remove(bool rowsKept) {
    if (present_ && (rowsKept || empty_)) files_.Unlink(path_);
  }

 private:
  FileLayer& files_;
  std::string path_;
  int fd_ = -1;
  bool present_ = false;
  bool empty_ = false;
  std::uint32_t access_ = kNewFileAccess;
  std::string rows_;
};

class RecordKeeper final : public JournalKeeper {
 public:
  RecordKeeper(FileLayer& files, const std::string& basedir, Trandom& random)
      : files_(files), basedir_(basedir), random_(random) {}

  bool Takes(const std::string& journalName) override {
    return !IsTimingJournalName(journalName);
  }

  std::string_view Complete(std::string_view bytes) override { return CompleteLines(bytes); }

  std::optional<std::string> AlreadyKept(const std::string& journalName, std::string_view lines,
                                         std::uint32_t /*access*/) override {
    const std::string folder = RecordFolder(basedir_);
    HeldTimingJournal timing(files_, folder, journalName);
    const std::string stem = RecordStemOfJournal(journalName, lines);
    std::optional<std::string> kept =
        NumberedFileHolding(files_, folder, stem, kRecordExtension, lines, timing.Rows());
    if (!kept || !timing.Present()) return kept;
    // The record was kept; its timing file is kept too, or made now where its name is free.
    // Otherwise the timing journal stays, to be kept alone once the record journal is gone.
    const std::string timingPath = TimingPathOfRecord(*kept);
    timing.Remove(timing.Rows() &&
                  (Holds(files_, timingPath, *timing.Rows()) ||
                   WriteNewFile(files_, timingPath, *timing.Rows(), timing.Access())));
    return kept;
  }

  std::string Keep(const std::string& journalName, std::string_view lines,
                   std::uint32_t access) override {
    HeldTimingJournal timing(files_, RecordFolder(basedir_), journalName);
    const std::string stem = RecordStemOfJournal(journalName, lines);
    // The lines that the session had fixed before the crash, as its times prove them, complete
    // the record.
    const std::string record =
        std::string(lines) + (timing.Rows() ? ProvenLines(lines, *timing.Rows()) : std::string());
    const std::string path = SaveRecordBytes(files_, stem, record, basedir_, random_,
                                             timing.Rows(), access, timing.Access());
    timing.Remove(timing.Rows().has_value());
    return path;
  }

 private:
  FileLayer& files_;
  const std::string& basedir_;
  Trandom& random_;
};

// Keeps the timing journals whose record journal is gone, each as a timing file alone.
class LoneTimingKeeper final : public JournalKeeper {
 public:
  LoneTimingKeeper(FileLayer& files, const std::string& basedir, Trandom& random)
      : files_(files), basedir_(basedir), random_(random) {
    files_.ListFolder(RecordFolder(basedir_), &names_);
  }

  bool Takes(const std::string& journalName) override {
    return IsTimingJournalName(journalName) &&
           std::find(names_.begin(), names_.end(), RecordJournalNameOfTiming(journalName)) ==
               names_.end();
  }

  std::string_view Complete(std::string_view bytes) override { return CompleteRows(bytes); }

  std::optional<std::string> AlreadyKept(const std::string& /*journalName*/,
                                         std::string_view rows,
                                         std::uint32_t /*access*/) override {
    const std::string folder = RecordFolder(basedir_);
    for (const std::string& name : names_) {
      if (!name.ends_with(kTimingExtension)) continue;
      if (Holds(files_, folder + "/" + name, rows)) return folder + "/" + name;
    }
    return std::nullopt;
  }

  std::string Keep(const std::string& journalName, std::string_view rows,
                   std::uint32_t access) override {
    return SaveTimingAloneBytes(files_, TimingStemOfJournal(journalName), rows, basedir_,
                                random_, access);
  }

 private:
  FileLayer& files_;
  const std::string& basedir_;
  Trandom& random_;
  std::vector<std::string> names_;
};

}  // namespace

std::vector<JournalOutcome> RecoverRecordJournals(FileLayer& files, const std::string& basedir,
                                                  Trandom& random) {
  RecordKeeper keeper(files, basedir, random);
  std::vector<JournalOutcome> outcomes = RecoverJournals(files, RecordFolder(basedir), keeper);
  // Only now, with the record journals kept and gone, is it known which timing journals lost
  // theirs.
  LoneTimingKeeper lone(files, basedir, random);
  for (JournalOutcome& outcome : RecoverJournals(files, RecordFolder(basedir), lone)) {
    outcomes.push_back(std::move(outcome));
  }
  return outcomes;
}

}  // namespace vantiro
