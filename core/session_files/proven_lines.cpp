#include "session_files/proven_lines.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

#include "record/record_lines.h"
#include "session/session_events.h"
#include "text/line_breaks.h"
#include "timing_file/timing_log.h"
#include "timing_file/timing_rows.h"

namespace vantiro {
namespace {

namespace ev = sessionevents;

constexpr std::string_view kSumHead = "Soma: ";
constexpr std::string_view kAnswerHead = "Escolheu ";

// How many of the record's lines are sum lines, answer lines and condition ends.
struct Tlinecounts {
  std::size_t sums = 0;
  std::size_t answers = 0;
  std::size_t conditionEnds = 0;
};

Tlinecounts CountLines(std::string_view lines) {
  const std::string conditionEnd = recordlines::ConditionSummary(0, 0)[1];
  Tlinecounts counts;
  for (std::size_t begin = 0; begin < lines.size();) {
    std::size_t end = lines.find(kLineBreak, begin);
    if (end == std::string_view::npos) end = lines.size();
    const std::string_view line = lines.substr(begin, end - begin);
    if (line.starts_with(kSumHead)) ++counts.sums;
    if (line.starts_with(kAnswerHead)) ++counts.answers;
    if (line == conditionEnd) ++counts.conditionEnds;
    begin = end + kLineBreak.size();
  }
  return counts;
}

// Rows that tell no step of the sequencer: what follows the last step may be only these.
bool BesideTheSteps(std::string_view event) {
  return event == timingevents::kPage || event == timingevents::kError || event == ev::kHold ||
         event == ev::kResume || event == timingevents::kSessionStart;
}

std::optional<std::int32_t> Number(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  return value;
}

// The answer line of a `resposta` row's detail ("correto;4;5"), if it is one.
std::optional<std::string> AnswerLine(std::string_view detail) {
  const std::size_t first = detail.find(';');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = detail.find(';', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const std::string_view judgement = detail.substr(0, first);
  if (judgement != ev::kRight && judgement != ev::kWrong) return std::nullopt;
  const std::optional<std::int32_t> a = Number(detail.substr(first + 1, second - first - 1));
  const std::optional<std::int32_t> b = Number(detail.substr(second + 1));
  if (!a || !b) return std::nullopt;
  return recordlines::Answer(*a, *b, judgement == ev::kRight);
}

// What the timing rows tell of the session's steps.
struct Tsteps {
  std::size_t tasks = 0;      // inicio_tarefa rows
  std::size_t pauseEnds = 0;  // fim_pausa rows
  std::vector<std::string> answers;  // the detail of each resposta row
  std::string last;           // the event of the last step
  // The points of the condition in force after the last step, as the sequencer counts them,
  // and those of the condition that the last pause's end closed.
  std::int32_t pointsA = 0;
  std::int32_t pointsB = 0;
  std::int32_t closedA = 0;
  std::int32_t closedB = 0;
};

Tsteps ReadSteps(const std::vector<Ttimingrow>& rows) {
  Tsteps steps;
  std::int32_t choice = 0;
  for (const Ttimingrow& row : rows) {
    if (BesideTheSteps(row.event)) continue;
    steps.last = row.event;
    if (row.event == ev::kTaskStart) ++steps.tasks;
    if (row.event == ev::kChoice) {
      choice = row.detail.starts_with(ev::kFixed)        ? 1
               : row.detail.starts_with(ev::kAdjustable) ? 2
                                                         : 0;
    }
    if (row.event == ev::kAnswer) {
      steps.answers.push_back(row.detail);
      if (row.detail.starts_with(std::string(ev::kRight) + ";")) {
        if (choice == 1) ++steps.pointsA;
        if (choice == 2) ++steps.pointsB;
      }
    }
    if (row.event == ev::kPauseEnd) {
      ++steps.pauseEnds;
      steps.closedA = steps.pointsA;
      steps.closedB = steps.pointsB;
      steps.pointsA = 0;
      steps.pointsB = 0;
    }
  }
  return steps;
}

void Append(std::string& bytes, std::string_view line) { bytes.append(line).append(kLineBreak); }

}  // namespace

std::string ProvenLines(std::string_view lines, std::string_view rows) {
  const Tsteps steps = ReadSteps(ReadTimingRows(rows));
  const Tlinecounts counts = CountLines(lines);
  std::string proven;
  // Every task began in the record: the journal holds every line up to the last task's.
  if (counts.sums != steps.tasks) return proven;
  std::size_t answers = counts.answers;
  if (steps.answers.size() == answers + 1 && steps.last == ev::kAnswer) {
    const std::optional<std::string> answer = AnswerLine(steps.answers.back());
    if (!answer) return proven;
    Append(proven, *answer);
    ++answers;
  }
  if (steps.answers.size() != answers) return proven;
  // The pause began, or ended before its summary was written whole: the condition's points are
  // fixed.
  const bool pauseOn = steps.last == ev::kPauseStart && counts.conditionEnds == steps.pauseEnds;
  const auto summary = pauseOn ? recordlines::ConditionSummary(steps.pointsA, steps.pointsB)
                               : recordlines::ConditionSummary(steps.closedA, steps.closedB);
  // A crash (or a full disk) between the summary's lines, after its pause's end, leaves its
  // first lines in the journal: only the rest is added.
  std::size_t held = 0;
  if (steps.last == ev::kPauseEnd) {
    for (std::size_t k = summary.size() - 1; k > 0 && held == 0; --k) {
      std::string first;
      for (std::size_t i = 0; i < k; ++i) Append(first, summary[i]);
      if (lines.ends_with(first)) held = k;
    }
  }
  const std::size_t endsBefore = counts.conditionEnds - (held >= 2 ? 1 : 0);
  const bool pauseOver = steps.last == ev::kPauseEnd && endsBefore + 1 == steps.pauseEnds;
  if (pauseOn || pauseOver) {
    for (std::size_t i = pauseOn ? 0 : held; i < summary.size(); ++i) Append(proven, summary[i]);
  }
  return proven;
}

}  // namespace vantiro
