#include "headless/virtual_session.h"

#include <optional>

#include "checker/duration_text.h"
#include "failure.h"

namespace vantiro::cli {
namespace {

// Why the session stops at the limit: the wait or the pause that outlasts it, and a wait of the
// adjustable alternative that ajubase + ajuste wrapped below the smallest integer.
std::string TooLongText(const Tsession& state, const std::string& page, std::int64_t limitMs) {
  const std::string hours = std::to_string(limitMs / 3'600'000) + " horas no relógio virtual";
  const std::string trial = std::to_string(state.trialno);
  const bool wait = page == pages::kWait;
  if (!wait && page != pages::kPause) {
    return "a sessão passaria de " + hours + "; a simulação parou na tentativa " + trial;
  }
  std::string text = "na tentativa " + trial + ", " +
                     (wait ? "a espera de " : "a pausa de condição de ") +
                     std::to_string(state.delay) + " s (" + DurationText(state.delay) +
                     ") passaria de " + hours;
  const std::int64_t sum = std::int64_t{state.block.ajubase} + state.ajuste;
  if (wait && state.choice == 2 && sum < INT32_MIN) {
    text += ": ajubase + ajuste (" + std::to_string(state.block.ajubase) + " + " +
            std::to_string(state.ajuste) +
            ") passa do menor número inteiro e dá a volta (vantiro check avisa disso)";
  }
  return text + "; a simulação parou";
}

}  // namespace

Tvirtualsession::Tvirtualsession(Tprotocol& protocol, Tsessionrecord& record, Trandom& random,
                                 QDateTime start, std::int64_t reactionMs)
    : screen_(time_),
      clock_(std::move(start), time_),
      sequencer_(protocol, record, screen_, random, clock_),
      reactionMs_(reactionMs) {}

void Tvirtualsession::KeepTimes(Ttiminglog& log) {
  recorder_ = std::make_unique<Ttimingrecorder>(log, monotonic_, timingsources::kVirtual);
  sequencer_.AddEvents(recorder_.get());
  screen_.SetRecorder(recorder_.get());
}

void Tvirtualsession::Call(Tcorecall::Kind kind, int arg) {
  if (keepCalls_) calls_.push_back({time_.now, kind, arg});
  // The participant's clicks happen now; the timers' calls are stamped by the recorder itself.
  const bool click = kind == Tcorecall::Kind::kStartTrials || kind == Tcorecall::Kind::kChoose ||
                     kind == Tcorecall::Kind::kPickNumber;
  const Tinputtime input(click ? recorder_.get() : nullptr, monotonic_.NowNs(),
                         timingsources::kVirtual);
  // The pages asked for show once the call is over, also when it fails.
  struct Tpaint {
    Theadlessscreen& screen;
    ~Tpaint() { screen.Painted(); }
  } paint{screen_};
  switch (kind) {
    case Tcorecall::Kind::kStartTrials:
      sequencer_.StartTrials();
      break;
    case Tcorecall::Kind::kChoose:
      sequencer_.Choose(arg);
      break;
    case Tcorecall::Kind::kTick:
      sequencer_.Tick();
      break;
    case Tcorecall::Kind::kPickNumber:
      sequencer_.PickNumber(arg);
      break;
    case Tcorecall::Kind::kMoveNumbers:
      sequencer_.MoveNumbers();
      break;
  }
}

Tsessionoutcome Tvirtualsession::Run(Tparticipant& participant, std::int64_t limitMs) {
  using Kind = Tcorecall::Kind;
  Tsessionoutcome outcome;
  const Tsession& state = sequencer_.state;

  // The trial under way, from the start of its task to the loading of the next block.
  std::optional<Ttrialreport> trial;
  bool answered = false;
  const auto reportTrial = [&] {
    if (!trial || !answered) return;
    trial->adjustableAfter = AdjustableDelay(state);
    outcome.trials.push_back(*trial);
    trial.reset();
    answered = false;
  };

  // The start button begins a session; the instruction page shows and the participant clicks it
  // after the reaction time.
  if (recorder_) recorder_->StartSession(clock_.Now().iso);
  screen_.ShowPage(pages::kInst);
  screen_.Painted();
  std::optional<std::int64_t> clickAt = time_.now + reactionMs_;
  const std::int64_t limit = time_.now + limitMs;

  try {
    for (;;) {
      const auto tickDue = time_.tick.Due();
      const auto motionDue = time_.motion.Due();
      std::optional<std::int64_t> next;
      for (const auto& due : {tickDue, motionDue, clickAt}) {
        if (due && (!next || *due < *next)) next = due;
      }
      if (!next) {
        outcome.kind = Tsessionoutcome::Kind::kStuck;
        outcome.message = "a sessão parou na tela \"" + screen_.Page() +
                          "\": nenhum relógio corre e o participante não tem o que clicar";
        return outcome;
      }
      if (*next > limit) {
        outcome.kind = Tsessionoutcome::Kind::kTooLong;
        outcome.message = TooLongText(state, screen_.Page(), limitMs);
        return outcome;
      }
      time_.now = *next;

      const std::int64_t pagesBefore = screen_.PagesShown();
      const std::int32_t trialBefore = state.trialno;
      bool picked = false;
      // Timers first, then the participant, when they fall at the same moment.
      if (tickDue == next) {
        time_.tick.Elapsed();
        Call(Kind::kTick, 0);
      } else if (motionDue == next) {
        time_.motion.Elapsed();
        Call(Kind::kMoveNumbers, 0);
      } else {
        clickAt.reset();
        const std::string& page = screen_.Page();
        if (page == pages::kInst) {
          Call(Kind::kStartTrials, 0);
        } else if (page == pages::kChoice) {
          const int alt = participant.Choose(screen_, state);
          if (alt == 0) {
            outcome.kind = Tsessionoutcome::Kind::kStuck;
            outcome.message = "o bloco " + std::to_string(state.trialno) +
                              " não oferece nenhuma alternativa: a sessão esperaria para "
                              "sempre na tela de escolha";
            return outcome;
          }
          Call(Kind::kChoose, alt);
        } else if (page == pages::kTask) {
          const int number = participant.Pick(screen_, state);
          if (number == 0) {
            outcome.kind = Tsessionoutcome::Kind::kStuck;
            outcome.message = "na tentativa " + std::to_string(state.trialno) +
                              " menos de dois números se movem: a tarefa não pode terminar";
            return outcome;
          }
          Call(Kind::kPickNumber, number);
          picked = true;
        }
      }

      const std::string& page = screen_.Page();
      const bool pageChanged = screen_.PagesShown() != pagesBefore;
      if (pageChanged && page == pages::kTask) {
        trial = Ttrialreport{state.trialno, state.choice, state.delay, false, 0};
        answered = false;
      }
      if (picked && pageChanged && trial) {
        answered = true;
        trial->right = state.phase == Tphase::phRight;
      }
      if (state.trialno != trialBefore || (pageChanged && page == pages::kEnd)) reportTrial();
      if (pageChanged && page == pages::kEnd) {
        outcome.kind = Tsessionoutcome::Kind::kEnded;
        return outcome;
      }
      // The participant acts on the pages that wait for a click: once more on the task page
      // after a first pick.
      const bool waits = page == pages::kInst || page == pages::kChoice || page == pages::kTask;
      if (waits && (pageChanged || picked)) clickAt = time_.now + reactionMs_;
      if (!waits) clickAt.reset();
    }
  } catch (const Failure& failure) {
    reportTrial();
    outcome.kind = Tsessionoutcome::Kind::kFailed;
    outcome.message = ErrorBoxText(failure.Message());
    // As the experiment screen does: the core is told that it stopped, then the box shows.
    sequencer_.Stopped(failure.Message());
    if (recorder_) recorder_->Error(outcome.message);
    return outcome;
  }
}

}  // namespace vantiro::cli
