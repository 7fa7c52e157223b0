#include "record/record_journal.h"

#include <cerrno>
#include <regex>

#include "files/file_layer.h"
#include "text/line_breaks.h"

namespace vantiro {
namespace {

constexpr std::string_view kParticipantHead = "Participante: ";
constexpr std::string_view kAgeTail = " anos";
constexpr std::string_view kNameEnd = ", ";
constexpr std::string_view kRecordExtension = ".txt";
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

class RecordKeeper final : public JournalKeeper {
 public:
  RecordKeeper(FileLayer& files, const std::string& basedir, Trandom& random)
      : files_(files), basedir_(basedir), random_(random) {}

  std::optional<std::string> AlreadyKept(const std::string& journalName,
                                         std::string_view bytes) override {
    const std::string stem = RecordStemOfJournal(journalName, bytes);
    const std::string folder = RecordFolder(basedir_);
    std::vector<std::string> names;
    if (files_.ListFolder(folder, &names) != 0) return std::nullopt;
    for (const std::string& name : names) {
      if (!StartsWith(name, stem) || !EndsWith(name, kRecordExtension)) continue;
      const std::string_view number = std::string_view(name).substr(
          stem.size(), name.size() - stem.size() - kRecordExtension.size());
      if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) {
        continue;
      }
      const std::string path = folder + "/" + name;
      int fd = -1;
      if (files_.OpenForReading(path, &fd) != 0) continue;
      std::string held;
      const bool same = files_.ReadAll(fd, &held) == 0 && held == bytes;
      files_.Close(fd);
      if (same) return path;
    }
    return std::nullopt;
  }

  std::string Keep(const std::string& journalName, std::string_view bytes) override {
    return SaveRecordBytes(files_, RecordStemOfJournal(journalName, bytes), bytes, basedir_,
                           random_);
  }

 private:
  FileLayer& files_;
  const std::string& basedir_;
  Trandom& random_;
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
  // The stem leaves room for the run and the extension within a file name's length.
  const std::string tail = "-" + runPart + std::string(kJournalExtension);
  return RecordFileStem(name, tail.size()) + tail;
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

std::string RecordStemOfJournal(const std::string& journalName, std::string_view lines) {
  std::optional<std::string_view> name;
  for (std::size_t begin = 0; begin < lines.size();) {
    std::size_t end = lines.find(kLineBreak, begin);
    if (end == std::string_view::npos) end = lines.size();
    if (const auto found = NameOfParticipantLine(lines.substr(begin, end - begin))) name = found;
    begin = end + kLineBreak.size();
  }
  if (name) return RecordFileStem(*name);
  static const std::regex kNamed("(.*)-[0-9]{8}-[0-9]{6}-[0-9]+(-[0-9]+)?\\.parcial");
  std::smatch match;
  if (std::regex_match(journalName, match, kNamed)) return match[1].str();
  return journalName.substr(0, journalName.size() - kJournalExtension.size());
}

std::vector<JournalOutcome> RecoverRecordJournals(FileLayer& files, const std::string& basedir,
                                                  Trandom& random) {
  RecordKeeper keeper(files, basedir, random);
  return RecoverJournals(files, RecordFolder(basedir), keeper);
}

}  // namespace vantiro
