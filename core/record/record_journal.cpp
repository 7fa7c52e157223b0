#include "record/record_journal.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <regex>

#include "files/file_layer.h"
#include "text/line_breaks.h"
#include "timing/timing_journal.h"

namespace vantiro {
namespace {

constexpr std::string_view kParticipantHead = "Participante: ";
constexpr std::string_view kAgeTail = " anos";
constexpr std::string_view kNameEnd = ", ";
constexpr std::string_view kRecordExtension = ".txt";
constexpr std::string_view kTimingExtension = ".tempos.csv";
// Names tried when a journal's name is taken: the plain one, then "-2" to "-99" after it.
constexpr int kJournalNameTries = 99;

bool StartsWith(std::string_view text, std::string_view head) {
  return text.substr(0, head.size()) == head;
}

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The name of a participant line, or nothing when the line is not one.
std::optional<std::string_view> NameOfParticipantLine(std::string_view line) {
  if (!StartsWith(line, kParticipantHead) || !EndsWith(line, kAgeTail)) return std::nullopt;
  const std::string_view nameAndAge =
      line.substr(kParticipantHead.size(), line.size() - kParticipantHead.size() - kAgeTail.size());
  const std::size_t end = nameAndAge.rfind(kNameEnd);
  if (end == std::string_view::npos) return std::nullopt;
  return nameAndAge.substr(0, end);
}

// Whether path names a file that holds exactly bytes.
bool Holds(FileLayer& files, const std::string& path, std::string_view bytes) {
  int fd = -1;
  if (files.OpenForReading(path, &fd) != 0) return false;
  std::string held;
  const bool same = files.ReadAll(fd, &held) == 0 && held == bytes;
  files.Close(fd);
  return same;
}

// The first file of folder named stem + number + extension that holds exactly bytes.
std::optional<std::string> NumberedFileHolding(FileLayer& files, const std::string& folder,
                                               const std::string& stem,
                                               std::string_view extension,
                                               std::string_view bytes) {
  std::vector<std::string> names;
  if (files.ListFolder(folder, &names) != 0) return std::nullopt;
  for (const std::string& name : names) {
    if (!StartsWith(name, stem) || !EndsWith(name, extension)) continue;
    const std::string_view number = std::string_view(name).substr(
        stem.size(), name.size() - stem.size() - extension.size());
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) {
      continue;
    }
    const std::string path = folder + "/" + name;
    if (Holds(files, path, bytes)) return path;
  }
  return std::nullopt;
}

// The timing journal beside a record journal, locked and read, for as long as this lives. A
// timing journal held by a running program counts as none.
class HeldTimingJournal {
 public:
  HeldTimingJournal(FileLayer& files, const std::string& folder, const std::string& journalName)
      : files_(files), path_(folder + "/" + TimingJournalName(journalName)) {
    if (files_.OpenForReading(path_, &fd_) != 0) {
      fd_ = -1;
      return;
    }
    std::string bytes;
    if (files_.TryLock(fd_) != 0 || !files_.StillNamed(fd_, path_) ||
        files_.ReadAll(fd_, &bytes) != 0) {
      return;
    }
    present_ = true;
    rows_ = std::string(CompleteRows(bytes));
  }
  ~HeldTimingJournal() {
    if (fd_ >= 0) files_.Close(fd_);
  }
  HeldTimingJournal(const HeldTimingJournal&) = delete;
  HeldTimingJournal& operator=(const HeldTimingJournal&) = delete;

  bool Present() const { return present_; }
  // Its complete rows (none when it holds no complete row).
  std::optional<std::string_view> Rows() const {
    if (!present_ || rows_.empty()) return std::nullopt;
    return rows_;
  }
  // Its rows are kept: it goes (its folder is made durable with the record journal's removal).
  void Remove() {
    if (present_) files_.Unlink(path_);
  }

 private:
  FileLayer& files_;
  std::string path_;
  int fd_ = -1;
  bool present_ = false;
  std::string rows_;
};

class RecordKeeper final : public JournalKeeper {
 public:
  RecordKeeper(FileLayer& files, const std::string& basedir, Trandom& random)
      : files_(files), basedir_(basedir), random_(random) {}

  bool Takes(const std::string& journalName) override {
    return !IsTimingJournalName(journalName);
  }

  std::optional<std::string> AlreadyKept(const std::string& journalName,
                                         std::string_view bytes) override {
    const std::string folder = RecordFolder(basedir_);
    HeldTimingJournal timing(files_, folder, journalName);
    const std::string stem = RecordStemOfJournal(journalName, bytes);
    std::optional<std::string> kept =
        NumberedFileHolding(files_, folder, stem, kRecordExtension, bytes);
    if (!kept || !timing.Present()) return kept;
    // The record was kept; its timing file is kept too, or made now where its name is free.
    // Otherwise the timing journal stays, to be kept alone once the record journal is gone.
    const std::string timingPath = TimingPathOfRecord(*kept);
    if (!timing.Rows() || Holds(files_, timingPath, *timing.Rows()) ||
        files_.WriteNewFile(timingPath, *timing.Rows())) {
      timing.Remove();
    }
    return kept;
  }

  std::string Keep(const std::string& journalName, std::string_view bytes) override {
    HeldTimingJournal timing(files_, RecordFolder(basedir_), journalName);
    if (!timing.Rows()) {
      const std::string path = SaveRecordBytes(files_, RecordStemOfJournal(journalName, bytes),
                                               bytes, basedir_, random_);
      timing.Remove();
      return path;
    }
    const std::string path =
        SaveRecordBytes(files_, RecordStemOfJournal(journalName, bytes), bytes, basedir_, random_,
                        timing.Rows());
    timing.Remove();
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

  std::optional<std::string> AlreadyKept(const std::string& /*journalName*/,
                                         std::string_view bytes) override {
    const std::string folder = RecordFolder(basedir_);
    for (const std::string& name : names_) {
      if (!EndsWith(name, kTimingExtension)) continue;
      if (Holds(files_, folder + "/" + name, CompleteRows(bytes))) return folder + "/" + name;
    }
    return std::nullopt;
  }

  std::string Keep(const std::string& journalName, std::string_view bytes) override {
    return SaveTimingAloneBytes(files_, TimingStemOfJournal(journalName), CompleteRows(bytes),
                                basedir_, random_);
  }

 private:
  // The name part of the journal's name, cut at the end of a character so that the timing
  // file's name still fits.
  static std::string TimingStemOfJournal(const std::string& journalName) {
    static const std::regex kNamed("(.*)-[0-9]{8}-[0-9]{6}-[0-9]+(-[0-9]+)?\\.tempos\\.parcial");
    std::smatch match;
    std::string stem = std::regex_match(journalName, match, kNamed)
                           ? match[1].str()
                           : journalName.substr(0, journalName.size() -
                                                       kTimingJournalExtension.size());
    const std::size_t limit = NAME_MAX - kTimingNameRoom;
    if (stem.size() > limit) {
      std::size_t cut = limit;
      while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
      stem.resize(cut);
    }
    return stem;
  }

  FileLayer& files_;
  const std::string& basedir_;
  Trandom& random_;
  std::vector<std::string> names_;
};

}  // namespace

std::string RecordFolder(const std::string& basedir) { return basedir + "registro"; }

std::string JournalRunPart(std::time_t startedAt, std::int64_t processId) {
  std::tm local{};
  ::localtime_r(&startedAt, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return std::string(stamp) + "-" + std::to_string(processId);
}

std::string RecordJournalName(std::string_view name, const std::string& runPart) {
  // The stem leaves room for the run and the extension within a file name's length, and for
  // the timing journal's longer extension.
  const std::string tail = "-" + runPart + std::string(kJournalExtension);
  return RecordFileStem(name, tail.size() + kTimingJournalRoom) + tail;
}

std::unique_ptr<LineJournal> OpenRecordJournal(FileLayer& files, const std::string& basedir,
                                               std::string_view name, const std::string& runPart,
                                               Tsessionrecord& record,
                                               LineJournal::Durability durability, int* error) {
  std::unique_ptr<LineJournal> journal;
  for (int k = 1; k <= kJournalNameTries && !journal; ++k) {
    const std::string run = k == 1 ? runPart : runPart + "-" + std::to_string(k);
    journal = LineJournal::Create(files, RecordFolder(basedir), RecordJournalName(name, run),
                                  record.Bytes(), durability, error);
    if (*error != EEXIST) break;
  }
  if (journal) record.SetListener(journal.get());
  return journal;
}

std::string RecordStemOfJournal(const std::string& journalName, std::string_view lines,
                                std::size_t room) {
  std::optional<std::string_view> name;
  for (std::size_t begin = 0; begin < lines.size();) {
    std::size_t end = lines.find(kLineBreak, begin);
    if (end == std::string_view::npos) end = lines.size();
    if (const auto found = NameOfParticipantLine(lines.substr(begin, end - begin))) name = found;
    begin = end + kLineBreak.size();
  }
  if (name) return RecordFileStem(*name, room);
  static const std::regex kNamed("(.*)-[0-9]{8}-[0-9]{6}-[0-9]+(-[0-9]+)?\\.parcial");
  std::smatch match;
  if (std::regex_match(journalName, match, kNamed)) return match[1].str();
  return journalName.substr(0, journalName.size() - kJournalExtension.size());
}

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
