/*
 * Pairs a timing journal with its record journal: the names convert into each other by swapping
 * extensions, and the timing journal is created in the record journal's folder from the log's
 * present bytes, then set as the log's listener. CompleteRows stands apart and trims CSV bytes to
 * their finished rows.
 */
#include "timing/timing_journal.h"

#include "text/line_breaks.h"

namespace vantiro {

bool IsTimingJournalName(std::string_view name) {
  // Strictly longer, so a name that is nothing but the extension does not count.
  return name.size() > kTimingJournalExtension.size() &&
         name.substr(name.size() - kTimingJournalExtension.size()) == kTimingJournalExtension;
}

std::string TimingJournalName(std::string_view recordJournalName) {
  std::string_view base = recordJournalName;
  if (base.ends_with(kJournalExtension)) base.remove_suffix(kJournalExtension.size());
  return std::string(base) + std::string(kTimingJournalExtension);
}

std::string RecordJournalNameOfTiming(std::string_view timingJournalName) {
  std::string_view base = timingJournalName;
  if (IsTimingJournalName(base)) base.remove_suffix(kTimingJournalExtension.size());
  return std::string(base) + std::string(kJournalExtension);
}

std::unique_ptr<LineJournal> OpenTimingJournal(FileLayer& files, const LineJournal& recordJournal,
                                               Ttiminglog& log,
                                               LineJournal::Durability durability, int* error) {
  const std::string& path = recordJournal.path();
  const std::size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::unique_ptr<LineJournal> journal =
      LineJournal::Create(files, folder, TimingJournalName(name), log.Bytes(), durability, error);
  // The caller owns the journal and the log gets a bare pointer; on failure the log's listener is
  // left as it was.
  if (journal) log.SetListener(journal.get());
  return journal;
}

std::string_view CompleteRows(std::string_view bytes) {
  std::size_t end = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // A doubled quote flips the state twice and so leaves it unchanged. A break inside a quoted
    // field ends no row: a\r\n"b\r\nc keeps just its first 3 bytes.
    if (bytes[i] == '"') quoted = !quoted;
    if (!quoted && bytes.substr(i, kLineBreak.size()) == kLineBreak) end = i + kLineBreak.size();
  }
  return bytes.substr(0, end);
}

}  // namespace vantiro
