/*
 * Works out how long each step of a trial took by matching the record's trials with rows of the
 * timing file. Rows are grouped by session and trial number, keeping their file order, and a
 * matcher for each trial picks out the rows that bound each time. The choice and answer are
 * compared with the record first, since rows that contradict it must give no times.
 */
#include "records/trial_times.h"

#include <algorithm>
#include <map>
#include <utility>

#include "session/session_events.h"
#include "session/screen.h"
#include "timing_file/timing_log.h"

namespace vantiro::cli {
namespace {

namespace ev = sessionevents;

using Trows = std::vector<const Ttimingrow*>;

bool IsPage(const Ttimingrow& row, std::string_view name) {
  return row.event == timingevents::kPage && row.detail == name;
}

// The one row of event among rows, or nothing when there is none or more than one.
std::optional<std::size_t> OnlyOne(const Trows& rows, std::string_view event) {
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i]->event != event) continue;
    // A second match gives nothing rather than the first one, since the rows do not tell which of
    // them is the true one.
    if (found) return std::nullopt;
    found = i;
  }
  return found;
}

// Rebuilds the detail that the answer row should hold, verdict, first pick and second pick, so
// that the two can be compared as text.
std::string Said(const Trecordedtrial& trial) {
  return std::string(trial.right ? ev::kRight : ev::kWrong) + ";" +
         std::to_string(trial.firstpick) + ";" + std::to_string(trial.secondpick);
}

// Keeps references only, so the session, the trial and the rows must outlive it.
class Tmatcher {
 public:
  Tmatcher(const Trecordedsession& session, const Trecordedtrial& trial, const Trows& rows)
      : session_(session), trial_(trial), rows_(rows) {}

  // The time from fromUs to toUs, less the stretches within it for which the session was held:
  // from each "pausa" row to the "retomada" row after it (or on, when none comes).
  std::int64_t Span(std::int64_t fromUs, std::int64_t toUs) const {
    std::int64_t span = toUs - fromUs;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      if (rows_[i]->event != ev::kHold) continue;
      // A hold with no later "retomada" is taken to last until the end of the span.
      std::int64_t resumedUs = toUs;
      for (std::size_t k = i + 1; k < rows_.size(); ++k) {
        if (rows_[k]->event != ev::kResume) continue;
        resumedUs = rows_[k]->us;
        break;
      }
      // Only the part of a hold inside the span counts. From 1000 to 5000 with a hold from 2000 to
      // 3500, 1500 is taken off and 2500 is left; a hold from 500 to 1500 takes off 500. One
      // wholly outside gives zero or less and is passed over.
      const std::int64_t overlap = std::min(resumedUs, toUs) - std::max(rows_[i]->us, fromUs);
      if (overlap > 0) span -= overlap;
    }
    return span;
  }

  // The trial's times, or a warning (the line and its text) when the rows contradict the record.
  std::pair<Ttrialtimes, std::optional<Trecordwarning>> Times() const {
    Ttrialtimes times;
    const std::optional<std::size_t> choice = OnlyOne(rows_, ev::kChoice);
    const std::optional<std::size_t> start = OnlyOne(rows_, ev::kTaskStart);
    const std::optional<std::size_t> answer = OnlyOne(rows_, ev::kAnswer);
    if (choice) {
      const std::string_view word = trial_.choice == 1 ? ev::kFixed : ev::kAdjustable;
      const std::string& detail = rows_[*choice]->detail;
      // Only the part before the ";" is compared; whether the choice was free or forced is not.
      if (detail.substr(0, detail.find(';')) != word) {
        return {{}, Mismatch(*rows_[*choice], "escolha " + detail.substr(0, detail.find(';')),
                             "escolha " + std::string(word))};
      }
    }
    if (answer && rows_[*answer]->detail != Said(trial_)) {
      return {{}, Mismatch(*rows_[*answer], "resposta " + rows_[*answer]->detail,
                           "resposta " + Said(trial_))};
    }
    if (choice) {
      // Goes backwards from the row just before the choice, so the nearest choice page is used if
      // it was shown more than once. The test lowers i before the body runs, and so row 0 is still
      // looked at.
      for (std::size_t i = *choice; i-- > 0;) {
        if (!IsPage(*rows_[i], pages::kChoice)) continue;
        times.choiceUs = Span(rows_[i]->us, rows_[*choice]->us);
        break;
      }
      for (std::size_t i = *choice + 1; i < rows_.size(); ++i) {
        if (!IsPage(*rows_[i], pages::kTask)) continue;
        times.waitUs = Span(rows_[*choice]->us, rows_[i]->us);
        break;
      }
    }
    if (start) {
      for (std::size_t i = *start + 1; i < rows_.size(); ++i) {
        const std::string& detail = rows_[i]->detail;
        // The second ending is tested so that a click that does not count stays out even where its
        // word ends in the word for one that does.
        if (rows_[i]->event != ev::kNumberClick || !detail.ends_with(ev::kCounts) ||
            detail.ends_with(ev::kCountsNot)) {
          continue;
        }
        times.firstUs = Span(rows_[*start]->us, rows_[i]->us);
        break;
      }
      // An answer standing before the start in the file gives no time.
      if (answer && *answer > *start) times.answerUs = Span(rows_[*start]->us, rows_[*answer]->us);
    }
    return {times, std::nullopt};
  }

 private:
  Trecordwarning Mismatch(const Ttimingrow& row, const std::string& timed,
                          const std::string& recorded) const {
    return {row.line, "a tentativa " + std::to_string(trial_.trialno) + " da sessão " +
                          std::to_string(session_.index) + " tem " + timed +
                          " no arquivo de tempos, mas " + recorded +
                          " no registro: seus tempos ficam vazios"};
  }

  const Trecordedsession& session_;
  const Trecordedtrial& trial_;
  const Trows& rows_;
};

}  // namespace

Ttrialtiming TrialTimes(const Trecordfile& record, const Ttimingfile& timing) {
  // Holds pointers into timing.rows, which stays unchanged while they are in use. Rows without a
  // trial are left out, so a hold written without a tentativa shortens no time.
  std::map<std::pair<std::int32_t, std::int32_t>, Trows> byTrial;
  for (const Ttimingrow& row : timing.rows) {
    if (row.trial != 0) byTrial[{row.session, row.trial}].push_back(&row);
  }
  // The matcher keeps a reference to its rows, so a trial without any needs an empty list that
  // outlives it.
  static const Trows kNone;
  Ttrialtiming result;
  for (const Trecordedsession& session : record.sessions) {
    std::vector<Ttrialtimes>& times = result.sessions.emplace_back();
    for (const Trecordedtrial& trial : session.trials) {
      const auto found = byTrial.find({session.start, trial.trialno});
      const Tmatcher matcher(session, trial, found == byTrial.end() ? kNone : found->second);
      auto [trialTimes, warning] = matcher.Times();
      // Added even when the trial is warned of, so that the times stay in step with
      // session.trials.
      times.push_back(trialTimes);
      if (warning) result.warnings.push_back(std::move(*warning));
    }
  }
  return result;
}

}  // namespace vantiro::cli
