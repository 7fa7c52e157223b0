#include "session_files/session_names.h"

#include <algorithm>
#include <optional>
#include <regex>
#include <vector>

#include "files/path_parts.h"
#include "record/record_lines.h"
#include "text/cp1252.h"
#include "text/line_breaks.h"

namespace vantiro {
namespace {

using recordlines::kAgeTail;
using recordlines::kParticipantHead;
constexpr std::string_view kNameEnd = recordlines::kAgeSeparator;
// The longest file name, in bytes of its UTF-8 spelling, on the file systems the records go to.
constexpr std::size_t kNameMax = 255;

bool FitsNoFileName(unsigned char byte) {
  static constexpr std::string_view kForbidden = "\\/:*?\"<>|";
  return byte < 0x20 || kForbidden.find(static_cast<char>(byte)) != std::string_view::npos;
}

// "name, age" of a participant line, or nothing when the line is not one.
std::optional<std::string_view> NameAndAgeOf(std::string_view line) {
  if (!line.starts_with(kParticipantHead) || !line.ends_with(kAgeTail) ||
      line.size() < kParticipantHead.size() + kAgeTail.size()) {
    return std::nullopt;
  }
  const std::string_view nameAndAge = line.substr(
      kParticipantHead.size(), line.size() - kParticipantHead.size() - kAgeTail.size());
  if (nameAndAge.find(kNameEnd) == std::string_view::npos) return std::nullopt;
  return nameAndAge;
}

// The names that "name, age" can hold: the text before each ", " in it.
std::vector<std::string_view> PossibleNames(std::string_view nameAndAge) {
  std::vector<std::string_view> names;
  for (std::size_t at = nameAndAge.find(kNameEnd); at != std::string_view::npos;
       at = nameAndAge.find(kNameEnd, at + 1)) {
    names.push_back(nameAndAge.substr(0, at));
  }
  return names;
}

// The name part of a journal's own name: what comes before its run, or before its extension.
std::string StemOfJournalName(const std::string& journalName, std::string_view extension) {
  static const std::regex kNamed("(.*)-[0-9]{8}-[0-9]{6}-[0-9]+(-[0-9]+)?");
  const std::string base = journalName.substr(0, journalName.size() - extension.size());
  std::smatch match;
  if (std::regex_match(base, match, kNamed)) return match[1].str();
  return base;
}

// stem cut to at most limit bytes, at the end of a UTF-8 character.
std::string CutAtCharacter(std::string stem, std::size_t limit) {
  if (stem.size() <= limit) return stem;
  std::size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
  stem.resize(cut);
  return stem;
}

}  // namespace

std::string RecordFolder(const std::string& basedir) { return basedir + "registro"; }

bool NamesDevice(std::string_view stem, std::int32_t number) {
  if (number < 1 || number > 9 || stem.size() != 3) return false;
  std::string upper(stem);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper == "COM" || upper == "LPT";
}

std::string RecordFileStem(std::string_view name, std::size_t room) {
  const std::size_t limit = room < kNameMax ? kNameMax - room : 0;
  std::string stem;
  for (const char c : name) {
    const char kept = FitsNoFileName(static_cast<unsigned char>(c)) ? '_' : c;
    const std::string spelled = Cp1252ToUtf8(std::string_view(&kept, 1));
    if (stem.size() + spelled.size() > limit) break;
    stem += spelled;
  }
  if (!stem.empty() && stem.find_first_not_of('.') == std::string::npos) {
    stem.assign(stem.size(), '_');
  }
  return stem;
}

std::string TimingPathOfRecord(std::string_view recordPath) {
  std::string_view stem = recordPath;
  if (stem.ends_with(kRecordExtension)) stem.remove_suffix(kRecordExtension.size());
  const std::size_t slash = LastSeparator(stem);
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  std::string_view name = stem.substr(nameStart);
  const std::size_t limit = kNameMax - kTimingExtension.size();
  std::string kept(name);
  if (name.size() > limit) {
    // A record named after a very long participant's name: the part before the number is cut,
    // at the end of a character, so that the timing file's name still fits.
    std::size_t digits = 0;
    while (digits < name.size() && name[name.size() - 1 - digits] >= '0' &&
           name[name.size() - 1 - digits] <= '9') {
      ++digits;
    }
    digits = std::min(digits, limit);
    std::size_t head = limit - digits;
    while (head > 0 && (static_cast<unsigned char>(name[head]) & 0xC0) == 0x80) --head;
    kept = std::string(name.substr(0, head)) + std::string(name.substr(name.size() - digits));
  }
  return std::string(stem.substr(0, nameStart)) + kept + std::string(kTimingExtension);
}

std::string RecordJournalName(std::string_view name, const std::string& runPart) {
  // The stem leaves room for the run and the extension within a file name's length, and for
  // the timing journal's longer extension.
  const std::string tail = "-" + runPart + std::string(kJournalExtension);
  return RecordFileStem(name, tail.size() + kTimingJournalRoom) + tail;
}

bool IsJournalName(std::string_view name) {
  return name.size() > kJournalExtension.size() && name.ends_with(kJournalExtension);
}

bool IsTimingJournalName(std::string_view name) {
  return name.size() > kTimingJournalExtension.size() && name.ends_with(kTimingJournalExtension);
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

std::string RecordStemOfJournal(const std::string& journalName, std::string_view lines,
                                std::size_t room) {
  std::optional<std::string_view> nameAndAge;
  for (std::size_t begin = 0; begin < lines.size();) {
    std::size_t end = lines.find(kLineBreak, begin);
    if (end == std::string_view::npos) end = lines.size();
    if (const auto found = NameAndAgeOf(lines.substr(begin, end - begin))) nameAndAge = found;
    begin = end + kLineBreak.size();
  }
  const std::string own = StemOfJournalName(journalName, kJournalExtension);
  if (!nameAndAge) return own;
  const std::vector<std::string_view> names = PossibleNames(*nameAndAge);
  if (names.size() == 1) return RecordFileStem(names.front(), room);
  // The name or the age holds ", ": the journal, named when the session started, tells which.
  std::optional<std::string_view> named;
  for (const std::string_view name : names) {
    if (RecordFileStem(name) != own) continue;
    if (named) return own;
    named = name;
  }
  return named ? RecordFileStem(*named, room) : own;
}

std::string TimingStemOfJournal(const std::string& journalName) {
  return CutAtCharacter(StemOfJournalName(journalName, kTimingJournalExtension),
                        kNameMax - kTimingNameRoom);
}

std::string_view CompleteLines(std::string_view bytes) {
  const std::size_t last = bytes.rfind(kLineBreak);
  if (last == std::string_view::npos) return {};
  return bytes.substr(0, last + kLineBreak.size());
}

std::string_view CompleteRows(std::string_view bytes) {
  std::size_t end = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '"') quoted = !quoted;
    if (!quoted && bytes.substr(i, kLineBreak.size()) == kLineBreak) end = i + kLineBreak.size();
  }
  return bytes.substr(0, end);
}

}  // namespace vantiro
