#pragma once
// The participant of a replay: it makes the choices a record holds, one trial after the other,
// and answers each task right or wrong as the record says, noting at each choice what the
// titration stood at and where the record and the protocol disagree.
#include <cstddef>
#include <vector>

#include "headless/participant.h"
#include "session/sequencer.h"
#include "records/record_file.h"
#include "replay/titration_replay.h"

namespace vantiro::cli {

class Trecordedparticipant final : public Tparticipant {
 public:
  // The trials of one session; the participant stops choosing when they are all made.
  void Begin(const std::vector<Trecordedtrial>& trials);

  int Choose(const Theadlessscreen& screen, const Tsession& state) override;
  int Pick(const Theadlessscreen& screen, const Tsession& state) override;

  // One entry per trial given to Begin: known for those whose choice was made.
  std::vector<Treplayedtrial> Replayed() const;
  std::vector<Trecordwarning>& Warnings() { return warnings_; }

 private:
  const std::vector<Trecordedtrial>* trials_ = nullptr;
  std::size_t next_ = 0;
  std::vector<Treplayedtrial> replayed_;
  std::vector<Trecordwarning> warnings_;
  std::array<int, 2> plan_{};
};

}  // namespace vantiro::cli
