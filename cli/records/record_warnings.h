#pragma once
// The warnings of one record file, gathered while it is read. Damage can repeat a warning without
// end (a file of noise has a million unexpected lines), so each kind is shown up to a bound per
// file, and one more warning then tells how many of that kind were left out.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "records/record_file.h"

namespace vantiro::cli {

enum class Twarningkind {
  UnexpectedLine,
  CutShortTrial,
  IncoherentAnswer,
  IncompleteSummary,
  IncompleteHeader,
  StartWithoutTrials,
  SessionNotEnded,
  TimingHeader,
  TimingRowIgnored,
  TimingTrialMismatch,
  LastLineCut,
  kCount
};

class Trecordwarnings {
 public:
  static constexpr int kShownPerKind = 20;

  void Add(Twarningkind kind, std::int64_t line, std::string text);
  // The warnings in the order of their lines, those that tell what was left out included.
  std::vector<Trecordwarning> Take();

 private:
  struct Tbudget {
    int shown = 0;
    std::int64_t leftOut = 0;
    std::int64_t firstLeftOut = 0;
  };
  std::vector<Trecordwarning> list_;
  std::array<Tbudget, static_cast<std::size_t>(Twarningkind::kCount)> budgets_{};
};

}  // namespace vantiro::cli
