/*
 * Tells what kind of record line a text is by comparing it with fixed pieces cut, once, out of
 * lines that the record module forms with placeholder values. The pieces sit in one static
 * Tpatterns, beside a table that maps a line's first byte to the kinds that can start with it.
 * ClassifyRecordLine looks that byte up, tries those kinds in turn and returns the first that
 * fits, with the numbers or texts found between the fixed pieces. Texts are returned as views, so
 * a result must not outlive the bytes of the line given.
 */
#include "records/record_line.h"

#include <array>
#include <cstring>
#include <string>
#include <utility>

#include "record/record_lines.h"

namespace vantiro::cli {
namespace {

// The fixed pieces of every line kind, cut out of the texts the record module forms, so that the
// reader matches exactly what the runner writes.
struct Tpatterns {
  // A head is the text before a line's first value; participantSeparator, startSeparator and
  // answerMiddle stand between two values, and a tail closes the line. The marker, choice,
  // separator and conditionEnd texts hold no value and are compared whole.
  std::string participantHead, participantSeparator, participantTail;
  std::string experimenterHead;
  std::string startHead, startSeparator;
  std::string protocolHead;
  std::string instructionsHead;
  std::string markerVisible, markerHidden;
  std::string separator;
  std::string trialHead;
  std::string choiceFixed, choiceAdjustable;
  std::string choiceFixedWord, choiceAdjustableWord;
  std::string delayHead;
  std::string sumHead;
  std::string answerHead, answerMiddle, answerRightTail, answerWrongTail;
  std::string conditionEnd;
  std::string pointsAHead, pointsBHead;
  std::string endHead;
  // For each byte, the kinds whose fixed text starts with it (a bit for each kind).
  std::array<std::uint32_t, 256> kindsByFirstByte{};
};

// The kinds run from 0 to 17, so each has its own bit of the 32. A kind numbered 32 or more would
// make the shift undefined.
constexpr std::uint32_t Bit(Tlinekind kind) { return 1u << static_cast<unsigned>(kind); }

// The text before and after the first occurrence of hole, which the caller knows is there.
std::pair<std::string, std::string> Around(const std::string& text, std::string_view hole) {
  // "ab7cd" cut at "7" gives "ab" and "cd". Were a one-byte hole absent, npos + 1 would wrap to 0
  // and both pieces would be the whole text.
  const std::size_t at = text.find(hole);
  return {text.substr(0, at), text.substr(at + hole.size())};
}

// Values that cannot stand in the fixed texts mark where the variable pieces go.
constexpr std::string_view kHole1 = "\x01";
constexpr std::string_view kHole2 = "\x02";
// These must stay different single digits, since MakePatterns searches for them as the literals
// "7" and "8". A fixed text that held the same digit ahead of the number would be cut too early.
constexpr std::int32_t kNumber1 = 7;
constexpr std::int32_t kNumber2 = 8;

Tpatterns MakePatterns() {
  namespace lines = vantiro::recordlines;
  Tpatterns p;
  {
    // The line is cut at the name first, and what remains is cut at the age, which leaves the text
    // between the two values and the text after them.
    auto [head, rest] = Around(lines::Participant(kHole1, kHole2), kHole1);
    auto [separator, tail] = Around(rest, kHole2);
    p.participantHead = head;
    p.participantSeparator = separator;
    p.participantTail = tail;
  }
  p.experimenterHead = Around(lines::Experimenter(kHole1), kHole1).first;
  {
    auto [head, rest] = Around(lines::SessionStart(kHole1, kHole2), kHole1);
    p.startHead = head;
    p.startSeparator = Around(rest, kHole2).first;
  }
  p.protocolHead = Around(lines::Protocol(kHole1), kHole1).first;
  p.instructionsHead = Around(lines::Instructions(kHole1), kHole1).first;
  p.markerVisible = lines::PointsMarker(true);
  p.markerHidden = lines::PointsMarker(false);
  p.separator = lines::Separator();
  p.trialHead = Around(lines::Trial(kNumber1), "7").first;
  p.choiceFixed = lines::Choice(1);
  p.choiceAdjustable = lines::Choice(2);
  // The two choice lines differ only from some byte on. The count of equal leading bytes is where
  // each one's own word begins: "FIXO" and "AJUSTÁVEL" part at their first letter.
  std::size_t common = 0;
  while (common < p.choiceFixed.size() && common < p.choiceAdjustable.size() &&
         p.choiceFixed[common] == p.choiceAdjustable[common]) {
    ++common;
  }
  p.choiceFixedWord = p.choiceFixed.substr(common);
  p.choiceAdjustableWord = p.choiceAdjustable.substr(common);
  p.delayHead = Around(lines::Delay(kNumber1), "7").first;
  p.sumHead = Around(lines::Sum(kNumber1), "7").first;
  {
    auto [head, rest] = Around(lines::Answer(kNumber1, kNumber2, true), "7");
    auto [middle, tail] = Around(rest, "8");
    p.answerHead = head;
    p.answerMiddle = middle;
    p.answerRightTail = tail;
    // The right and the wrong answer share head and middle, so only the tail is taken from the
    // second form.
    p.answerWrongTail = Around(lines::Answer(kNumber1, kNumber2, false), "8").second;
  }
  // The summary and the session end are formed as several lines, and the indexes pick single ones
  // out. A change in the order of those lines in the record module must be followed here.
  const auto summary = lines::ConditionSummary(kNumber1, kNumber2);
  p.conditionEnd = summary[1];
  p.pointsAHead = Around(summary[2], "7").first;
  p.pointsBHead = Around(summary[3], "8").first;
  p.endHead = Around(lines::SessionEnd(kHole1)[1], kHole1).first;
  // The texts are views into the strings of p, used only before p is returned. A new kind needs an
  // entry here, or its bit is never set and ClassifyRecordLine never tries it.
  const std::pair<Tlinekind, std::string_view> starts[] = {
      {Tlinekind::Product, lines::kProduct},
      {Tlinekind::Participant, p.participantHead},
      {Tlinekind::Experimenter, p.experimenterHead},
      {Tlinekind::SessionStart, p.startHead},
      {Tlinekind::Protocol, p.protocolHead},
      {Tlinekind::Instructions, p.instructionsHead},
      {Tlinekind::PointsMarker, p.markerVisible},
      {Tlinekind::PointsMarker, p.markerHidden},
      {Tlinekind::Separator, p.separator},
      {Tlinekind::Trial, p.trialHead},
      {Tlinekind::Choice, p.choiceFixed},
      {Tlinekind::Choice, p.choiceAdjustable},
      {Tlinekind::Delay, p.delayHead},
      {Tlinekind::Sum, p.sumHead},
      {Tlinekind::Answer, p.answerHead},
      {Tlinekind::ConditionEnd, p.conditionEnd},
      {Tlinekind::PointsA, p.pointsAHead},
      {Tlinekind::PointsB, p.pointsBHead},
      {Tlinekind::SessionEnd, p.endHead},
  };
  for (const auto& [kind, text] : starts) {
    // Kinds that start with the same byte are gathered by the OR. The cast keeps bytes from 0x80
    // up from becoming negative indexes where char is signed, and front() needs each text to be
    // non-empty.
    p.kindsByFirstByte[static_cast<unsigned char>(text.front())] |= Bit(kind);
  }
  return p;
}

const Tpatterns& Patterns() {
  // Built at the first call and kept until the program ends, so views into it, such as those
  // ChoiceWord returns, stay valid. The language makes this initialization happen once even with
  // several threads.
  static const Tpatterns patterns = MakePatterns();
  return patterns;
}

// A whole number as the record writes it: an optional minus sign and decimal digits, nothing
// else, within the range of a signed 32-bit integer.
bool ParseNumber(std::string_view text, std::int32_t& value) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  // A lone "-" is empty by now and is refused. Ten digits reach at most 9999999999, which 64 bits
  // hold, so the loop cannot overflow before the range is tested.
  if (text.empty() || text.size() > 10) return false;
  std::int64_t n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  if (negative) n = -n;
  // The sign is applied before the range test, so "-2147483648" is accepted and "2147483648" is
  // refused. The caller's value is written only on success.
  if (n < INT32_MIN || n > INT32_MAX) return false;
  value = static_cast<std::int32_t>(n);
  return true;
}

// The number after head, when the line is head followed by a number.
bool NumberAfter(std::string_view line, std::string_view head, std::int32_t& value) {
  // The head is tested first because substr throws when its start lies past the end of the line.
  return line.starts_with(head) && ParseNumber(line.substr(head.size()), value);
}

Trecordline Of(Tlinekind kind) {
  Trecordline line;
  line.kind = kind;
  return line;
}

Trecordline WithNumber(Tlinekind kind, std::int32_t n) {
  Trecordline line = Of(kind);
  line.number1 = n;
  return line;
}

Trecordline WithText(Tlinekind kind, std::string_view text) {
  Trecordline line = Of(kind);
  line.text1 = text;
  return line;
}

// Strips the head and then the tail, which also tells right from wrong, and splits what is left at
// the middle piece. A false return can leave out partly filled, so it may be read only after true.
bool ParseAnswer(std::string_view line, const Tpatterns& p, Trecordline& out) {
  if (!line.starts_with(p.answerHead)) return false;
  line.remove_prefix(p.answerHead.size());
  bool right = false;
  if (line.ends_with(p.answerRightTail)) {
    right = true;
    line.remove_suffix(p.answerRightTail.size());
  } else if (line.ends_with(p.answerWrongTail)) {
    line.remove_suffix(p.answerWrongTail.size());
  } else {
    return false;
  }
  const std::size_t middle = line.find(p.answerMiddle);
  if (middle == std::string_view::npos) return false;
  out = Of(Tlinekind::Answer);
  out.flag = right;
  // Both pieces must be numbers from end to end, so a stray space around either one makes the line
  // no answer.
  return ParseNumber(line.substr(0, middle), out.number1) &&
         ParseNumber(line.substr(middle + p.answerMiddle.size()), out.number2);
}

bool ParseParticipant(std::string_view line, const Tpatterns& p, Trecordline& out) {
  // Head and tail are both tested on the whole line, so they could overlap in a short one. The
  // size test rules that out, since removing both would then take more bytes than there are.
  if (line.size() < p.participantHead.size() + p.participantTail.size() ||
      !line.starts_with(p.participantHead) || !line.ends_with(p.participantTail)) {
    return false;
  }
  line.remove_prefix(p.participantHead.size());
  line.remove_suffix(p.participantTail.size());
  // A name may hold the separator itself; the age is what follows its last occurrence.
  const std::size_t at = line.rfind(p.participantSeparator);
  if (at == std::string_view::npos) return false;
  out = Of(Tlinekind::Participant);
  out.text1 = line.substr(0, at);
  out.text2 = line.substr(at + p.participantSeparator.size());
  return true;
}

bool ParseSessionStart(std::string_view line, const Tpatterns& p, Trecordline& out) {
  if (!line.starts_with(p.startHead)) return false;
  line.remove_prefix(p.startHead.size());
  // The split is at the last separator, so the second text never contains one. Neither text is
  // checked for being a real date or time.
  const std::size_t at = line.rfind(p.startSeparator);
  if (at == std::string_view::npos) return false;
  out = Of(Tlinekind::SessionStart);
  out.text1 = line.substr(0, at);
  out.text2 = line.substr(at + p.startSeparator.size());
  return true;
}

}  // namespace

Trecordline ClassifyRecordLine(std::string_view line) {
  const Tpatterns& p = Patterns();
  // tobrin never writes a NUL byte; a line holding one is damage, whatever it starts with.
  if (line.empty() || std::memchr(line.data(), '\0', line.size()) != nullptr) return {};
  // The empty line has been turned away above, so front() has a byte to read. A byte that starts
  // no fixed text gives 0, and every test below then fails without comparing anything.
  const std::uint32_t possible = p.kindsByFirstByte[static_cast<unsigned char>(line.front())];
  const auto may = [possible](Tlinekind kind) { return (possible & Bit(kind)) != 0; };
  Trecordline out;
  std::int32_t n = 0;
  if (may(Tlinekind::Separator) && line == p.separator) return Of(Tlinekind::Separator);
  if (may(Tlinekind::Trial) && NumberAfter(line, p.trialHead, n)) {
    return WithNumber(Tlinekind::Trial, n);
  }
  if (may(Tlinekind::Choice)) {
    if (line == p.choiceFixed) return WithNumber(Tlinekind::Choice, 1);
    if (line == p.choiceAdjustable) return WithNumber(Tlinekind::Choice, 2);
  }
  if (may(Tlinekind::Delay) && NumberAfter(line, p.delayHead, n)) {
    return WithNumber(Tlinekind::Delay, n);
  }
  if (may(Tlinekind::Sum) && NumberAfter(line, p.sumHead, n)) return WithNumber(Tlinekind::Sum, n);
  // When ParseAnswer fails, out may hold leftovers. The later parsers assign it afresh before they
  // return true, and the last return gives a new empty line.
  if (may(Tlinekind::Answer) && ParseAnswer(line, p, out)) return out;
  if (may(Tlinekind::ConditionEnd) && line == p.conditionEnd) return Of(Tlinekind::ConditionEnd);
  if (may(Tlinekind::PointsA) && NumberAfter(line, p.pointsAHead, n)) {
    return WithNumber(Tlinekind::PointsA, n);
  }
  if (may(Tlinekind::PointsB) && NumberAfter(line, p.pointsBHead, n)) {
    return WithNumber(Tlinekind::PointsB, n);
  }
  if (may(Tlinekind::SessionEnd) && line.starts_with(p.endHead)) {
    return WithText(Tlinekind::SessionEnd, line.substr(p.endHead.size()));
  }
  if (may(Tlinekind::Participant) && ParseParticipant(line, p, out)) return out;
  if (may(Tlinekind::Experimenter) && line.starts_with(p.experimenterHead)) {
    return WithText(Tlinekind::Experimenter, line.substr(p.experimenterHead.size()));
  }
  if (may(Tlinekind::SessionStart) && ParseSessionStart(line, p, out)) return out;
  if (may(Tlinekind::Protocol) && line.starts_with(p.protocolHead)) {
    return WithText(Tlinekind::Protocol, line.substr(p.protocolHead.size()));
  }
  if (may(Tlinekind::Instructions) && line.starts_with(p.instructionsHead)) {
    return WithText(Tlinekind::Instructions, line.substr(p.instructionsHead.size()));
  }
  if (may(Tlinekind::PointsMarker) && (line == p.markerVisible || line == p.markerHidden)) {
    out = Of(Tlinekind::PointsMarker);
    out.flag = line == p.markerVisible;
    return out;
  }
  if (may(Tlinekind::Product) && line == vantiro::recordlines::kProduct) {
    return Of(Tlinekind::Product);
  }
  return {};
}

// Any value other than 1 gets the adjustable word, so the caller must pass only 1 or 2.
std::string_view ChoiceWord(std::int32_t choice) {
  return choice == 1 ? Patterns().choiceFixedWord : Patterns().choiceAdjustableWord;
}

}  // namespace vantiro::cli
