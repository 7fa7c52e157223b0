/*
 * Plays one recorded session back to the sequencer. Begin points at the trials, Choose hands out
 * the next recorded choice after noting what the titration stands at, and Pick answers the task
 * that follows. They share the cursor next_: Choose moves it on, so Pick finds its trial at next_
 * - 1. A mismatch with the protocol only adds a warning, and the recorded choice is returned all
 * the same.
 */
#include "replay/recorded_participant.h"

#include <string>

#include "simulate/simulated_participant.h"

namespace vantiro::cli {
namespace {

const char* AltName(int alt) { return alt == 1 ? "FIXO" : "AJUSTÁVEL"; }

}  // namespace

// Keeps a pointer to the caller's list, which must outlive the session's run and the call to
// Replayed. Warnings are not cleared, so they gather over all sessions.
void Trecordedparticipant::Begin(const std::vector<Trecordedtrial>& trials) {
  trials_ = &trials;
  next_ = 0;
  replayed_.clear();
}

int Trecordedparticipant::Choose(const Theadlessscreen& screen, const Tsession& state) {
  if (trials_ == nullptr || next_ >= trials_->size()) return 0;
  const Trecordedtrial& trial = (*trials_)[next_++];
  const auto warn = [&](const std::string& text) { warnings_.push_back({trial.line, text}); };

  Treplayedtrial replayed;
  replayed.free = screen.Offered(1) && screen.Offered(2);
  replayed.adjustableOffered = screen.Offered(2);
  replayed.ajuste = state.ajuste;
  replayed.adjustableDelay = AdjustableDelay(state);
  replayed.af1 = state.block.af1;
  replayed.af2 = state.block.af2;
  replayed.opensPair = replayed.free && state.pairchoices == 0;
  replayed_.push_back(replayed);

  if (trial.trialno != state.trialno) {
    warn("a tentativa " + std::to_string(trial.trialno) + " do registro cai no bloco " +
         std::to_string(state.trialno) + " do protocolo: o registro e o protocolo não combinam");
  }
  if (!screen.Offered(trial.choice)) {
    warn("a tentativa " + std::to_string(trial.trialno) + " escolhe " + AltName(trial.choice) +
         ", que o bloco " + std::to_string(state.trialno) + " do protocolo não oferece");
  }
  // With af1 2 and af2 8, a recorded 8 for FIXO fits and a 5 warns; AJUSTÁVEL must match the
  // replayed delay exactly.
  const bool delayFits = trial.choice == 2 ? trial.delay == replayed.adjustableDelay
                                           : trial.delay == state.block.af1 ||
                                                 trial.delay == state.block.af2;
  if (!delayFits) {
    warn("a tentativa " + std::to_string(trial.trialno) + " registra o atraso " +
         std::to_string(trial.delay) + ", que o protocolo não dá para " + AltName(trial.choice) +
         (trial.choice == 2 ? " (a titulação refeita dá " +
                                  std::to_string(replayed.adjustableDelay) + ")"
                            : std::string()));
  }
  return trial.choice;
}

int Trecordedparticipant::Pick(const Theadlessscreen&, const Tsession& state) {
  // Both picks are planned at the first one, so the second must follow it.
  if (state.picks == 0) {
    const bool right = next_ > 0 && (*trials_)[next_ - 1].right;
    plan_ = AnswerPair(state, right);
    return plan_[0];
  }
  return plan_[1];
}

std::vector<Treplayedtrial> Trecordedparticipant::Replayed() const {
  std::vector<Treplayedtrial> all = replayed_;
  if (trials_ != nullptr) {
    // Pads the trials never reached with known = false, which ReplayTitration looks for in the
    // last entry.
    all.resize(trials_->size(), Treplayedtrial{false, false, 0, 0, 0, 0, false});
  }
  return all;
}

}  // namespace vantiro::cli
