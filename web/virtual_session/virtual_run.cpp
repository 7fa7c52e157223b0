#include "virtual_session/virtual_run.h"

#include <optional>

#include "failure.h"

namespace vantiro::web {

Tvirtualrun::Tvirtualrun(Tprotocol& protocol, Tsessionrecord& record, Ttiminglog& timing,
                         Trandom& random, std::int64_t start, std::int64_t reactionMs)
    : screen_(time_),
      clock_(start, time_),
      sequencer_(protocol, record, screen_, random, clock_),
      recorder_(timing, monotonic_, timingsources::kVirtual),
      reactionMs_(reactionMs) {
  sequencer_.AddEvents(&recorder_);
  screen_.SetRecorder(&recorder_);
}

void Tvirtualrun::Make(Call call, int arg) {
  // The participant's clicks happen now; the timers' calls are stamped by the recorder itself.
  const bool click =
      call == Call::kStartTrials || call == Call::kChoose || call == Call::kPickNumber;
  const Tinputtime input(click ? &recorder_ : nullptr, monotonic_.NowNs(), timingsources::kVirtual);
  // The pages asked for show once the call is over, also when it fails.
  struct Tpaint {
    cli::Theadlessscreen& screen;
    ~Tpaint() { screen.Painted(); }
  } paint{screen_};
  switch (call) {
    case Call::kStartTrials:
      sequencer_.StartTrials();
      break;
    case Call::kChoose:
      sequencer_.Choose(arg);
      break;
    case Call::kTick:
      sequencer_.Tick();
      break;
    case Call::kPickNumber:
      sequencer_.PickNumber(arg);
      break;
    case Call::kMoveNumbers:
      sequencer_.MoveNumbers();
      break;
  }
}

Trunoutcome Tvirtualrun::Run(cli::Tparticipant& participant, std::int64_t limitMs) {
  using Kind = Trunoutcome::Kind;
  recorder_.StartSession(clock_.Now().iso);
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
        return {Kind::kStuck, "nenhum relógio corre e o participante não tem o que clicar"};
      }
      if (*next > limit) {
        return {Kind::kTooLong, "a sessão passaria do limite do relógio virtual"};
      }
      time_.now = *next;

      const std::int64_t pagesBefore = screen_.PagesShown();
      bool picked = false;
      // Timers first, then the participant, when they fall at the same moment.
      if (tickDue == next) {
        time_.tick.Elapsed();
        Make(Call::kTick, 0);
      } else if (motionDue == next) {
        time_.motion.Elapsed();
        Make(Call::kMoveNumbers, 0);
      } else {
        clickAt.reset();
        const std::string& page = screen_.Page();
        if (page == pages::kInst) {
          Make(Call::kStartTrials, 0);
        } else if (page == pages::kChoice) {
          const int alt = participant.Choose(screen_, sequencer_.state);
          if (alt == 0) return {Kind::kStuck, "o bloco não oferece nenhuma alternativa"};
          Make(Call::kChoose, alt);
        } else if (page == pages::kTask) {
          const int number = participant.Pick(screen_, sequencer_.state);
          if (number == 0) return {Kind::kStuck, "menos de dois números se movem"};
          Make(Call::kPickNumber, number);
          picked = true;
        }
      }

      const std::string& page = screen_.Page();
      const bool pageChanged = screen_.PagesShown() != pagesBefore;
      if (pageChanged && page == pages::kEnd) return {Kind::kEnded, {}};
      // The participant acts on the pages that wait for a click: once more on the task page
      // after a first pick.
      const bool waits = page == pages::kInst || page == pages::kChoice || page == pages::kTask;
      if (waits && (pageChanged || picked)) clickAt = time_.now + reactionMs_;
      if (!waits) clickAt.reset();
    }
  } catch (const Failure& failure) {
    const std::string text = ErrorBoxText(failure.Message());
    // As the experiment screen does: the core is told that it stopped, then the box shows.
    sequencer_.Stopped(failure.Message());
    recorder_.Error(text);
    return {Kind::kFailed, text};
  }
}

}  // namespace vantiro::web
