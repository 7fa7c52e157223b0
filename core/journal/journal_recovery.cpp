#include "journal/journal_recovery.h"

#include <algorithm>
#include <cerrno>

#include "failure.h"
#include "journal/line_journal.h"
#include "text/line_breaks.h"

namespace vantiro {
namespace {

bool IsJournalName(const std::string& name) {
  return name.size() > kJournalExtension.size() &&
         std::string_view(name).substr(name.size() - kJournalExtension.size()) ==
             kJournalExtension;
}

// Recovers one journal, its lock held; gives nothing when there is nothing to say.
std::optional<JournalOutcome> RecoverLocked(FileLayer& files, int fd, const std::string& folder,
                                            const std::string& name, JournalKeeper& keeper) {
  const std::string path = folder + "/" + name;
  JournalOutcome outcome;
  outcome.journal = name;
  std::string bytes;
  if (const int error = files.ReadAll(fd, &bytes); error != 0) {
    outcome.kind = JournalOutcome::Kind::kUnreadable;
    outcome.error = error;
    return outcome;
  }
  const std::string_view lines = CompleteLines(bytes);
  if (lines.empty()) {
    files.Unlink(path);
    return std::nullopt;
  }
  try {
    if (std::optional<std::string> existing = keeper.AlreadyKept(name, lines)) {
      outcome.kind = JournalOutcome::Kind::kAlreadyKept;
      outcome.kept = *existing;
    } else {
      outcome.kept = keeper.Keep(name, lines);
    }
  } catch (const Failure& failure) {
    outcome.kind = JournalOutcome::Kind::kNotKept;
    outcome.failure = failure.Message();
    return outcome;
  }
  // The final file is durable with its folder (the keeper's doing): only now may the journal go.
  outcome.removeError = files.Unlink(path);
  if (outcome.removeError == 0) files.SyncFolder(folder);
  return outcome;
}

}  // namespace

std::string_view CompleteLines(std::string_view bytes) {
  const std::size_t last = bytes.rfind(kLineBreak);
  if (last == std::string_view::npos) return {};
  return bytes.substr(0, last + kLineBreak.size());
}

std::vector<JournalOutcome> RecoverJournals(FileLayer& files, const std::string& folder,
                                            JournalKeeper& keeper) {
  std::vector<JournalOutcome> outcomes;
  std::vector<std::string> names;
  if (files.ListFolder(folder, &names) != 0) return outcomes;
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (!IsJournalName(name) || !keeper.Takes(name)) continue;
    const std::string path = folder + "/" + name;
    int fd = -1;
    if (const int error = files.OpenForReading(path, &fd); error != 0) {
      if (error == ENOENT) continue;  // recovered by another program meanwhile
      JournalOutcome outcome;
      outcome.kind = JournalOutcome::Kind::kUnreadable;
      outcome.journal = name;
      outcome.error = error;
      outcomes.push_back(std::move(outcome));
      continue;
    }
    // A held lock: a running program writes this journal. A journal removed or replaced while
    // its lock was being taken was recovered by another program starting at the same time.
    if (files.TryLock(fd) == 0 && files.StillNamed(fd, path)) {
      if (std::optional<JournalOutcome> outcome = RecoverLocked(files, fd, folder, name, keeper)) {
        outcomes.push_back(std::move(*outcome));
      }
    }
    files.Close(fd);
  }
  return outcomes;
}

}  // namespace vantiro
