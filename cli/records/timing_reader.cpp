/*
 * Turns the bytes of a timing file into checked rows in one forward pass. The splitter cuts the
 * bytes into CSV rows, the reader compares the first with the timing header, and each later row is
 * checked field by field against the tables of known events and sources. A row that passes must
 * also follow on from the session and trial numbers accepted before it, so the order of the rows
 * matters. What fails becomes a warning, gathered in one bounded list and handed out with the
 * rows.
 */
#include "records/timing_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "text/cp1252.h"
#include "text/line_breaks.h"
#include "text/shown_text.h"
#include "records/iso_date.h"
#include "records/record_warnings.h"
#include "protocol/trial_block.h"
#include "session/session_events.h"
#include "session_files/session_names.h"
#include "timing_file/timing_log.h"

namespace vantiro::cli {
namespace {

namespace ev = sessionevents;
namespace tev = timingevents;
namespace src = timingsources;

constexpr std::size_t kFields = 6;

// One CSV row as read: its fields, the line it starts on, and whether it ended with a line break
// outside quotes.
struct Tcsvrow {
  std::vector<std::string> fields;
  std::int64_t line = 0;
  bool complete = false;
};

// Splits bytes into RFC 4180 rows, whose lines end as every text file's do: CR LF, a lone CR and
// a lone LF each end one (inside quotes, each is part of the field and counts as one line).
class Tcsvsplitter {
 public:
  explicit Tcsvsplitter(std::string_view bytes) : bytes_(bytes) {}

  // Returns false once the bytes are used up, so a line break at the very end adds no empty row
  // after it. Bytes that end without a break still give a last row, with complete left false.
  bool Next(Tcsvrow& row) {
    if (at_ >= bytes_.size()) return false;
    row = {};
    // Taken before the fields are read, because line breaks inside quotes move line_ on while the
    // row is still being read.
    row.line = line_;
    std::string field;
    bool quoted = false;
    while (at_ < bytes_.size()) {
      const char c = bytes_[at_];
      if (quoted) {
        // A doubled quote inside quotes stands for one quote and does not close the field. It must
        // be tested before the single quote: "a""b" in quotes reads as a"b.
        if (c == '"' && at_ + 1 < bytes_.size() && bytes_[at_ + 1] == '"') {
          field += '"';
          at_ += 2;
          continue;
        }
        if (c == '"') {
          quoted = false;
        } else {
          // A CR LF inside quotes adds one to the count: the CR is passed over because an LF
          // follows, and the LF is counted. Both bytes still go into the field.
          if (EndsLine()) ++line_;
          field += c;
        }
        ++at_;
        continue;
      }
      if (c == '"') {
        quoted = true;
        ++at_;
        continue;
      }
      if (c == ',') {
        row.fields.push_back(std::move(field));
        // A string that was moved from holds no promised value, so it is emptied before the next
        // field is gathered.
        field.clear();
        ++at_;
        continue;
      }
      if (c == '\r' || c == '\n') {
        // CR LF is stepped over as one break. Taking only the CR would leave the LF to be read as
        // an empty row of its own.
        at_ += c == '\r' && at_ + 1 < bytes_.size() && bytes_[at_ + 1] == '\n' ? 2 : 1;
        ++line_;
        row.fields.push_back(std::move(field));
        row.complete = true;
        return true;
      }
      field += c;
      ++at_;
    }
    // The bytes ended before a line break outside quotes. A quote that is never closed also ends
    // here, having taken the rest of the file into one field.
    row.fields.push_back(std::move(field));
    return true;
  }

 private:
  // Whether the byte at at_ ends a line: an LF, or a CR that no LF follows.
  bool EndsLine() const {
    return bytes_[at_] == '\n' ||
           (bytes_[at_] == '\r' && (at_ + 1 == bytes_.size() || bytes_[at_ + 1] != '\n'));
  }

  std::string_view bytes_;
  std::size_t at_ = 0;
  std::int64_t line_ = 1;
};

// Reads the whole text as a decimal number from low to high, both included. Text left over, as in
// "12x", a leading space, or a value too big for 64 bits gives nothing.
std::optional<std::int64_t> Integer(std::string_view text, std::int64_t low, std::int64_t high) {
  if (text.empty() || text.front() == '+') return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

// "123.456" (three decimals, an optional minus) in microseconds.
std::optional<std::int64_t> Microseconds(std::string_view text) {
  const std::size_t dot = text.find('.');
  // The dot and what follows must be four characters: in "123.456" the dot is at 3 and the size is
  // 7. "1.5" is refused, not padded.
  if (dot == std::string_view::npos || text.size() - dot != 4) return std::nullopt;
  const std::string_view whole = text.substr(0, dot);
  const std::string_view fraction = text.substr(dot + 1);
  if (fraction.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  // The sign is set aside and put back at the end. Read as a number, the whole part of "-0.500"
  // would be 0 and lose its minus; this way it gives -500.
  const bool negative = !whole.empty() && whole.front() == '-';
  const std::string_view digits = negative ? whole.substr(1) : whole;
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  // Up to some 292 years: differences of two times still fit in microseconds.
  constexpr std::int64_t kMaxMs = INT64_MAX / 1'000'000;
  const auto ms = Integer(digits, 0, kMaxMs);
  if (!ms) return std::nullopt;
  // "123.456" gives 123000 + 400 + 50 + 6 = 123456. The bound on ms keeps the product far from
  // overflow.
  const std::int64_t us = *ms * 1000 + (fraction[0] - '0') * 100 + (fraction[1] - '0') * 10 +
                          (fraction[2] - '0');
  return negative ? -us : us;
}

// A detail split at ";".
std::vector<std::string_view> SplitDetail(std::string_view detail) {
  // The parts are views into detail and must not outlive it. There is at least one part, even for
  // an empty detail, and "a;" gives two, the second empty.
  std::vector<std::string_view> parts;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = detail.find(';', begin);
    // Without a further ";" the length comes out larger than what is left, and substr then stops
    // at the end of the detail.
    parts.push_back(detail.substr(begin, end - begin));
    if (end == std::string_view::npos) return parts;
    begin = end + 1;
  }
}

bool IsInt32(std::string_view text) { return Integer(text, INT32_MIN, INT32_MAX).has_value(); }

// The shapes a detail can take. DetailFits holds the test for each, and kEvents ties each event to
// one of them.
enum class Tdetailform { kEmpty, kAny, kNumber, kChoice, kClick, kAnswer, kStop, kBlock, kStart };

struct Teventform {
  std::string_view name;
  Tdetailform detail;
  bool inTrial;  // the row belongs to a trial: it needs a tentativa
};

// A new event needs its entry here and the size raised with it, or its rows are dropped as
// unknown. A size larger than the list would leave an entry with an empty name, which an empty
// event would then match. A false last column lets a row do without a tentativa but does not
// forbid one.
constexpr std::array<Teventform, 17> kEvents = {{
    {tev::kSessionStart, Tdetailform::kStart, false},
    {tev::kPage, Tdetailform::kAny, false},
    {ev::kInstructionsClick, Tdetailform::kEmpty, false},
    {ev::kChoice, Tdetailform::kChoice, true},
    {ev::kDelayStart, Tdetailform::kNumber, true},
    {ev::kDelayEnd, Tdetailform::kNumber, true},
    {ev::kTaskStart, Tdetailform::kNumber, true},
    {ev::kNumberClick, Tdetailform::kClick, true},
    {ev::kAnswer, Tdetailform::kAnswer, true},
    {ev::kPauseStart, Tdetailform::kNumber, true},
    {ev::kPauseEnd, Tdetailform::kNumber, true},
    {ev::kSessionEnd, Tdetailform::kEmpty, false},
    {ev::kHold, Tdetailform::kEmpty, false},
    {ev::kResume, Tdetailform::kEmpty, false},
    {tev::kError, Tdetailform::kAny, false},
    {tev::kStopped, Tdetailform::kStop, false},
    {tev::kBlock, Tdetailform::kBlock, true},
}};

constexpr std::array<std::string_view, 6> kSources = {src::kX11,     src::kWindowsMessage,
                                                      src::kReceived, src::kPainted,
                                                      src::kProgram, src::kVirtual};

const Teventform* FormOf(std::string_view event) {
  for (const Teventform& form : kEvents) {
    if (form.name == event) return &form;
  }
  return nullptr;
}

// Eight lines, CR LF between them and no other CR or LF, of characters Windows-1252 holds: a
// block's lines as a protocol holds them.
bool IsBlock(std::string_view detail) {
  std::size_t breaks = 0;
  for (std::size_t at = 0; (at = detail.find_first_of("\r\n", at)) != std::string_view::npos;) {
    // Each CR or LF found must begin a full CR LF, so a lone one of either kind refuses the block.
    if (detail.substr(at, kLineBreak.size()) != kLineBreak) return false;
    ++breaks;
    at += kLineBreak.size();
  }
  // Breaks stand between lines, so eight lines have seven, with none after the last. The trip to
  // Windows-1252 and back must return the same bytes: a character that code page lacks would come
  // back changed.
  return breaks + 1 == static_cast<std::size_t>(kBlockLines) &&
         Cp1252ToUtf8(Utf8ToCp1252(detail)) == detail;
}

// Tells whether a detail has the shape its event calls for. Only the form is judged here; whether
// an answer or choice agrees with the record is for TrialTimes to find out.
bool DetailFits(Tdetailform form, std::string_view detail) {
  const std::vector<std::string_view> parts = SplitDetail(detail);
  switch (form) {
    case Tdetailform::kEmpty:
      return detail.empty();
    case Tdetailform::kAny:
      return true;
    case Tdetailform::kNumber:
      return IsInt32(detail);
    case Tdetailform::kChoice:
      return parts.size() == 2 && (parts[0] == ev::kFixed || parts[0] == ev::kAdjustable) &&
             (parts[1] == ev::kFree || parts[1] == ev::kForced);
    case Tdetailform::kClick:
      return parts.size() == 2 && IsInt32(parts[0]) &&
             (parts[1] == ev::kCounts || parts[1] == ev::kCountsNot);
    case Tdetailform::kAnswer:
      return parts.size() == 3 && (parts[0] == ev::kRight || parts[0] == ev::kWrong) &&
             IsInt32(parts[1]) && IsInt32(parts[2]);
    case Tdetailform::kStop:
      // The block, the protocol's line or nothing, then the box's text (which may hold ";").
      return parts.size() >= 3 && IsInt32(parts[0]) &&
             (parts[1].empty() || Integer(parts[1], 1, INT64_MAX).has_value());
    case Tdetailform::kBlock:
      return IsBlock(detail);
    case Tdetailform::kStart:
      // Empty in files written before the start's moment was kept.
      return detail.empty() || IsIsoMoment(detail);
  }
  return false;
}

std::string Quoted(std::string_view utf8) {
  std::string quoted(1, '"');
  quoted += EscapeControls(utf8);
  quoted += '"';
  return quoted;
}

// Reads one file, once: the splitter moves forward only, and session_ and trial_ follow the rows
// let in so far.
class Treader {
 public:
  explicit Treader(std::string_view bytes) : split_(bytes) {}

  Ttimingfile Read() {
    Ttimingfile file;
    Tcsvrow row;
    // The fields are compared after unquoting, so a header with quoted names passes too. Empty
    // bytes, or a header with no line break after it, are refused like a wrong one.
    if (!split_.Next(row) || !row.complete || Joined(row.fields) != kTimingHeader) {
      warnings_.Add(Twarningkind::TimingHeader, 1,
                    "o arquivo de tempos não começa pelo cabeçalho " +
                        std::string(kTimingHeader) + ": nenhuma linha dele foi lida");
      file.warnings = warnings_.Take();
      return file;
    }
    while (split_.Next(row)) {
      if (std::optional<Ttimingrow> read = Take(row)) file.rows.push_back(std::move(*read));
    }
    file.warnings = warnings_.Take();
    return file;
  }

 private:
  static std::string Joined(const std::vector<std::string>& fields) {
    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i > 0) joined += ',';
      joined += fields[i];
    }
    return joined;
  }

  void Ignore(std::int64_t line, const std::string& why) {
    warnings_.Add(Twarningkind::TimingRowIgnored, line, why + "; a linha foi ignorada");
  }

  // Checks one row and gives it back, or nothing after a warning. The order check comes last
  // because it moves session_ and trial_ on, and a row refused for another reason must not do
  // that.
  std::optional<Ttimingrow> Take(const Tcsvrow& row) {
    // Tested before the number of fields, so that a row cut short is reported as cut and not as
    // having too few fields.
    if (!row.complete) {
      warnings_.Add(Twarningkind::LastLineCut, row.line,
                    "a última linha do arquivo de tempos está cortada e foi ignorada");
      return std::nullopt;
    }
    if (row.fields.size() != kFields) {
      Ignore(row.line, "a linha tem " + std::to_string(row.fields.size()) + " campos, não " +
                           std::to_string(kFields));
      return std::nullopt;
    }
    Ttimingrow read;
    read.line = row.line;
    const auto session = Integer(row.fields[0], 1, INT32_MAX);
    if (!session) {
      Ignore(row.line, "sessao inválida " + Quoted(row.fields[0]));
      return std::nullopt;
    }
    read.session = static_cast<std::int32_t>(*session);
    if (!row.fields[1].empty()) {
      // A written 0 is refused, so a trial of 0 in a row can only mean that the field was empty.
      const auto trial = Integer(row.fields[1], 1, INT32_MAX);
      if (!trial) {
        Ignore(row.line, "tentativa inválida " + Quoted(row.fields[1]));
        return std::nullopt;
      }
      read.trial = static_cast<std::int32_t>(*trial);
    }
    const Teventform* form = FormOf(row.fields[2]);
    if (form == nullptr) {
      Ignore(row.line, "evento desconhecido " + Quoted(row.fields[2]));
      return std::nullopt;
    }
    read.event = row.fields[2];
    const auto us = Microseconds(row.fields[3]);
    if (!us) {
      Ignore(row.line, "t_ms inválido " + Quoted(row.fields[3]));
      return std::nullopt;
    }
    read.us = *us;
    if (std::find(kSources.begin(), kSources.end(), row.fields[4]) == kSources.end()) {
      Ignore(row.line, "fonte desconhecida " + Quoted(row.fields[4]));
      return std::nullopt;
    }
    read.source = row.fields[4];
    if (DetailFits(form->detail, row.fields[5])) {
      // The detail is copied only when it fits. A start row with a malformed moment goes on with
      // an empty detail, just like a start row that never held one.
      read.detail = row.fields[5];
    } else if (form->detail == Tdetailform::kStart) {
      // A session's start whose moment does not read is still its start: the row stays, for the
      // session's other rows, without the moment.
      warnings_.Add(Twarningkind::TimingRowIgnored, row.line,
                    "detalhe inválido " + Quoted(row.fields[5]) + " para o evento " + read.event +
                        " (não é uma data e hora AAAA-MM-DDTHH:MM:SS); a data da sessão é lida "
                        "do registro");
    } else {
      Ignore(row.line, "detalhe inválido " + Quoted(row.fields[5]) + " para o evento " +
                           read.event);
      return std::nullopt;
    }
    if (form->inTrial && read.trial == 0) {
      Ignore(row.line, "o evento " + read.event + " não tem tentativa");
      return std::nullopt;
    }
    if (!InOrder(read)) return std::nullopt;
    return read;
  }

  // The session and trial numbers only ever go on: a new session starts with its inicio_sessao
  // row and numbers one more than the last; trials within a session do not go back.
  bool InOrder(const Ttimingrow& row) {
    const bool starts = row.event == tev::kSessionStart;
    if (starts && row.session == session_ + 1 && row.trial == 0) {
      session_ = row.session;
      trial_ = 0;
      return true;
    }
    // A start row that gets here has a number other than the next one, or holds a tentativa.
    if (starts || row.session != session_) {
      Ignore(row.line, "fora de ordem: sessao " + std::to_string(row.session) +
                           (starts ? " começa" : " aparece") + " depois da sessao " +
                           std::to_string(session_));
      return false;
    }
    // An equal number passes, since a trial has many rows, and so does a gap: 5 may follow 3, but
    // 4 may not follow 5.
    if (row.trial != 0 && row.trial < trial_) {
      Ignore(row.line, "fora de ordem: tentativa " + std::to_string(row.trial) +
                           " depois da tentativa " + std::to_string(trial_));
      return false;
    }
    // Rows without a trial can only stand before the session's first trial. This holds even for
    // events that need no tentativa, such as the end of the session.
    if (row.trial == 0 && trial_ != 0) {
      Ignore(row.line, "fora de ordem: linha sem tentativa depois da tentativa " +
                           std::to_string(trial_));
      return false;
    }
    if (row.trial != 0) trial_ = row.trial;
    return true;
  }

  Tcsvsplitter split_;
  Trecordwarnings warnings_;
  // The last session whose start row was let in, 0 before the first.
  std::int32_t session_ = 0;
  // The highest trial let in for that session, 0 until one is.
  std::int32_t trial_ = 0;
};

}  // namespace

// The rows own their strings, so the bytes need to live only for the length of the call.
Ttimingfile ReadTimingFile(std::string_view bytes) { return Treader(bytes).Read(); }

std::string TimingPathBeside(std::string_view recordPath) {
  // Both kinds of journal end in kJournalExtension, so the ending alone does not tell a record's
  // journal from a timing one.
  if (recordPath.ends_with(kJournalExtension) && !IsTimingJournalName(recordPath)) {
    return TimingJournalName(recordPath);
  }
  return TimingPathOfRecord(recordPath);
}

}  // namespace vantiro::cli
