/*
 * Turns clicks and timer ticks into a session: a choice starts a counted wait, the end of the wait
 * draws a sum task, two picks answer it, and the answer leads on to the next block of the
 * protocol. The phase in the state says what the running count is for, and Tick runs that phase's
 * handler once state.delay ticks have gone by. StartTrials has to come first, since it puts block
 * 1 in force; Choose and PickNumber build on what the steps before them left in the state.
 * Followers are told of events as they happen, while the record gets an answer only when the blank
 * page after it ends.
 */
#include "session/sequencer.h"

#include <algorithm>

#include "failure.h"
#include "int32.h"
#include "record/record_lines.h"
#include "session/motion.h"
#include "session/session_times.h"

namespace vantiro {
namespace {

// The task's numbers run from 0 to 10; the addends are two of the five; a step runs from -10
// to 9.
constexpr std::int32_t kNumberValues = 11;
constexpr std::int32_t kStepDraws = 20;
constexpr std::int32_t kStepOffset = 10;

// Block 1 gives 0 and block 2 gives kBlockLines. The product is formed unsigned, so that a large
// trialno wraps instead of overflowing a signed number.
std::int32_t BlockBase(std::int32_t trialno) {
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(trialno) - 1u) *
                                   static_cast<std::uint32_t>(kBlockLines));
}

std::string Seconds(std::int32_t seconds) { return std::to_string(seconds); }

}  // namespace

Tsequencer::Tsequencer(Tprotocol& protocol, Tsessionrecord& record, Tscreen& screen,
                       Trandom& random, const Tclock& clock)
    : protocol_(protocol), record_(record), screen_(screen), random_(random), clock_(clock) {}

// Null and a follower already in the list are ignored. Only the pointer is kept, so a follower
// must be removed before it is destroyed.
void Tsequencer::AddEvents(Tsessionevents* events) {
  if (events != nullptr && std::find(events_.begin(), events_.end(), events) == events_.end()) {
    events_.push_back(events);
  }
}

void Tsequencer::RemoveEvents(Tsessionevents* events) { std::erase(events_, events); }

// The loop walks events_ itself, so a follower must not add or remove followers while it is being
// told.
void Tsequencer::Report(std::string_view name, std::string detail, std::int32_t trial) {
  if (events_.empty()) return;
  const Tsessionevent event{name, std::move(detail), trial};
  for (Tsessionevents* follower : events_) follower->Happened(event);
}

void Tsequencer::Show(std::string_view page) {
  screen_.ShowPage(page);
  for (Tsessionevents* follower : events_) follower->PageAsked(page);
}

// trialno must be set before this call. A throw from ReadBlock leaves the former block in
// state.block, although trialno has already moved on. The block's text is fetched only when
// somebody follows.
void Tsequencer::PutBlockInForce() {
  state.block = protocol_.ReadBlock(state.trialno);
  for (Tsessionevents* follower : events_) follower->TrialInForce(state.trialno);
  if (!events_.empty()) {
    const std::string lines = protocol_.BlockLines(state.trialno);
    for (Tsessionevents* follower : events_) follower->BlockInForce(state.trialno, lines);
  }
  screen_.SetCover(1, !state.block.mostrafixo);
  screen_.SetCover(2, !state.block.mostraaju);
}

// Hold comes before this report, and Continue reports before Resume, so the timers stand still for
// the whole time between the two events.
void Tsequencer::Pause() {
  if (state.paused) return;
  state.paused = true;
  screen_.Hold();
  Report(sessionevents::kHold, {}, state.trialno);
}

void Tsequencer::Continue() {
  if (!state.paused) return;
  state.paused = false;
  Report(sessionevents::kResume, {}, state.trialno);
  screen_.Resume();
}

void Tsequencer::Stopped(std::string_view utf8Message) {
  Tsessionstop stop;
  stop.block = state.trialno;
  if (const std::optional<std::int64_t> line = protocol_.FailingLine(state.trialno, utf8Message)) {
    stop.line = *line + 1;
  }
  stop.text = ErrorBoxText(utf8Message);
  for (Tsessionevents* follower : events_) follower->Stopped(stop);
}

// The click is told with trial 0 because no block is in force yet.
void Tsequencer::StartTrials() {
  if (state.paused) return;
  Report(sessionevents::kInstructionsClick, {}, 0);
  state.trialno = 1;
  state.blockbase = BlockBase(state.trialno);
  // Block 1's reset and condition end are taken in but not acted on.
  PutBlockInForce();
  Show(pages::kChoice);
}

void Tsequencer::StartDelay() {
  Show(pages::kWait);
  state.phase = Tphase::phDelay;
  state.ticks = 0;
  screen_.StartTick();
}

// Only free choices, those where the other alternative was offered too, count towards the
// titration pair: pairchoices counts them and pairfixed the fixed ones among them. Forced choices
// leave an open pair as it is. Any alt other than 1 or 2 does nothing.
void Tsequencer::Choose(int alt) {
  if (state.paused) return;
  if (alt == 1) {
    state.choice = 1;
    if (state.block.mostraaju) {
      state.pairchoices = WrapAdd(state.pairchoices, 1);
      state.pairfixed = WrapAdd(state.pairfixed, 1);
    }
    StartDelay();
    // A fixed delay of 0 or below is kept as it stands: the wait then lasts the least, one tick.
    state.delay = random_.Below(2) == 0 ? state.block.af1 : state.block.af2;
    ReportChoice(state.block.mostraaju);
  } else if (alt == 2) {
    state.choice = 2;
    if (state.block.mostrafixo) state.pairchoices = WrapAdd(state.pairchoices, 1);
    state.delay = AdjustableDelay(state);
    StartDelay();
    ReportChoice(state.block.mostrafixo);
  }
}

// Does not look at state.paused, unlike the clicks: it relies on Hold to keep the timer from
// elapsing.
void Tsequencer::Tick() {
  const bool ends = NextTickEnds();
  state.ticks = WrapAdd(state.ticks, 1);
  if (!ends) return;
  // Stopped and zeroed before the handlers run, because NextBlock and RightOver may start the
  // timer again and count on ticks being 0.
  screen_.StopTick();
  state.ticks = 0;
  // Each handler sees the phase as the handlers before it in this same tick left it.
  if (state.phase == Tphase::phPause) PauseOver();
  // WrongOver leaves phNext, so NextBlock below runs in this same tick and a wrong answer gets no
  // feedback page.
  if (state.phase == Tphase::phWrong) WrongOver();
  if (state.phase == Tphase::phNext) NextBlock();
  // Placed after the phNext test, so that the phNext set by RightOver waits for the feedback page
  // to run its time. In the same way, a phPause set by NextBlock is first acted on when the pause
  // has been counted out.
  if (state.phase == Tphase::phRight) RightOver();
  if (state.phase == Tphase::phDelay) DelayOver();
}

// With a delay of 3 the ticks counted before are 0, 1 and 2, and the third tick ends the wait. A
// delay of 0 or below ends at the first tick.
bool Tsequencer::NextTickEnds() const { return WrapAdd(state.ticks, 1) >= state.delay; }

void Tsequencer::ReportChoice(bool free) {
  Report(sessionevents::kChoice,
         std::string(state.choice == 1 ? sessionevents::kFixed : sessionevents::kAdjustable) +
             ";" + std::string(free ? sessionevents::kFree : sessionevents::kForced),
         state.trialno);
  Report(sessionevents::kDelayStart, Seconds(state.delay), state.trialno);
}

// trialno is already that of the block that follows the pause, but the points are still those of
// the condition before it, so they are written out before being zeroed. That block's choice page
// comes next, with the covers set when it was put in force.
void Tsequencer::PauseOver() {
  Report(sessionevents::kPauseEnd, Seconds(state.delay), state.trialno);
  for (const std::string& line : recordlines::ConditionSummary(state.pointsA, state.pointsB)) {
    record_.AddLine(line);
  }
  record_.CompleteStep();
  state.pointsA = 0;
  state.pointsB = 0;
  screen_.SetPoints(1, 0);
  screen_.SetPoints(2, 0);
  Show(pages::kChoice);
}

void Tsequencer::WrongOver() {
  record_.AddLine(recordlines::Answer(state.firstpick, state.secondpick, false));
  record_.CompleteStep();
  state.phase = Tphase::phNext;
}

// Runs when an answer has been dealt with. The test for a further block comes first, so at the
// last block the session ends without touching the adjustment, and the timer stays stopped.
void Tsequencer::NextBlock() {
  if (!protocol_.HasBlock(static_cast<std::int64_t>(state.trialno) + 1)) {
    for (const std::string& line : recordlines::SessionEnd(clock_.Now().time)) {
      record_.AddLine(line);
    }
    record_.CompleteStep();
    Report(sessionevents::kSessionEnd, {}, state.trialno);
    Show(pages::kEnd);
    return;
  }
  // Titration: a pair of free choices of the same alternative moves the adjustment one second.
  if (state.pairchoices == 2 && state.pairfixed == 0) state.ajuste = WrapAdd(state.ajuste, 1);
  // Two adjustable choices raise ajuste by 1, two fixed ones lower it by 1, and one of each leaves
  // it. A full pair is emptied in all three cases; a half pair stays open for later blocks.
  if (state.pairchoices == 2 && state.pairfixed == 2) state.ajuste = WrapSub(state.ajuste, 1);
  if (state.pairchoices == 2) {
    state.pairchoices = 0;
    state.pairfixed = 0;
  }
  state.trialno = WrapAdd(state.trialno, 1);
  state.blockbase = BlockBase(state.trialno);
  PutBlockInForce();
  // Comes after the titration, so a reset also discards the change that the last pair has just
  // made.
  if (state.block.resetat) state.ajuste = 0;
  if (state.block.encerra) {
    Show(pages::kPause);
    state.phase = Tphase::phPause;
    // A block that ends a condition gives the length of its pause in ajubase, taken as it stands,
    // without ajuste or a minimum.
    state.delay = state.block.ajubase;
    Report(sessionevents::kPauseStart, Seconds(state.delay), state.trialno);
    screen_.StartTick();
  } else {
    Show(pages::kChoice);
  }
}

// Counts the feedback page and leaves the move to the next block to the tick that ends it. The
// point goes to A for the fixed alternative and to B for the adjustable one.
void Tsequencer::RightOver() {
  Show(pages::kRight);
  screen_.PlaySound(media::kRightSound);
  state.delay = sessiontimes::kFeedbackTicks;
  screen_.StartTick();
  state.phase = Tphase::phNext;
  record_.AddLine(recordlines::Answer(state.firstpick, state.secondpick, true));
  record_.CompleteStep();
  if (state.choice == 1) {
    state.pointsA = WrapAdd(state.pointsA, 1);
    screen_.SetPoints(1, state.pointsA);
  } else if (state.choice == 2) {
    state.pointsB = WrapAdd(state.pointsB, 1);
    screen_.SetPoints(2, state.pointsB);
  }
}

// Writes the trial's opening lines without completing a step: WrongOver or RightOver does that
// once the answer line is added. The task page is shown only when pictures, positions and steps
// are set, so a picture that fails to load ends the operation before any number moves.
void Tsequencer::DelayOver() {
  Report(sessionevents::kDelayEnd, Seconds(state.delay), state.trialno);
  record_.AddLine(recordlines::Separator());
  record_.AddLine(recordlines::Trial(state.trialno));
  if (state.choice == 1 || state.choice == 2) {
    screen_.SetTaskBackground(state.choice == 1 ? media::kBackgroundA : media::kBackgroundB);
    record_.AddLine(recordlines::Choice(state.choice));
    record_.AddLine(recordlines::Delay(state.delay));
  }
  state.picks = 0;
  for (std::int32_t& number : state.numbers) number = random_.Below(kNumberValues);
  // p and q are different positions, but their values may be equal: 3, 7, 7, 0, 5 with p = 1 and q
  // = 2 asks for 14. Drawing the sum from the numbers shown makes sure that a right pair exists.
  const std::int32_t p = random_.Below(kNumbers);
  std::int32_t q = random_.Below(kNumbers);
  while (q == p) q = random_.Below(kNumbers);
  state.addend1 = state.numbers[static_cast<std::size_t>(p)];
  state.addend2 = state.numbers[static_cast<std::size_t>(q)];
  state.targetsum = state.addend1 + state.addend2;
  screen_.SetQuestion(QuestionText(state.targetsum));
  record_.AddLine(recordlines::Sum(state.targetsum));
  Report(sessionevents::kTaskStart, std::to_string(state.targetsum), state.trialno);
  for (int i = 0; i < kNumbers; ++i) {
    screen_.SetNumberPicture(i + 1, NumberPicture(state.numbers[i]));
  }
  for (int i = 0; i < kNumbers; ++i) {
    state.left[i] = kStartLeft[i];
    state.top[i] = kStartTop[i];
    screen_.MoveNumber(i + 1, state.left[i], state.top[i]);
  }
  random_.Reseed();
  for (int i = 0; i < kNumbers; ++i) {
    // A draw of 10 gives step 0; a number with both steps 0 stands still, which PickNumber does
    // not take as a pick.
    state.dx[i] = random_.Below(kStepDraws) - kStepOffset;
    state.dy[i] = random_.Below(kStepDraws) - kStepOffset;
  }
  Show(pages::kTask);
  screen_.StartMotion();
  screen_.StartMusic();
}

// i must be 1 to 5, as it is not checked before indexing. Zeroing both steps stops the number and
// also marks it as picked, so the same number cannot be picked twice; a bounce keeps that mark,
// since 0 reversed is still 0.
void Tsequencer::PickNumber(int i) {
  if (state.paused) return;
  const auto k = static_cast<std::size_t>(i - 1);
  const bool moving = state.dx[k] != 0 || state.dy[k] != 0;
  if (moving) {
    state.dx[k] = 0;
    state.dy[k] = 0;
    ++state.picks;
  }
  Report(sessionevents::kNumberClick,
         std::to_string(state.numbers[k]) + ";" +
             std::string(moving ? sessionevents::kCounts : sessionevents::kCountsNot),
         state.trialno);
  // A number that stands still, drawn so or stopped by a pick, takes the click and nothing else:
  // it neither counts as a pick nor replaces the first pick.
  if (!moving) return;
  // The first pick is only remembered; the second stops motion and music and settles the answer.
  if (state.picks != 2) {
    state.firstpick = state.numbers[k];
    return;
  }
  screen_.StopMotion();
  state.secondpick = state.numbers[k];
  screen_.StopMusic();
  // Values are compared, not positions: any two numbers with the sum asked are right.
  const bool right = state.firstpick + state.secondpick == state.targetsum;
  if (right) {
    // The phase carries the result over the blank page, and the tick that ends this delay picks
    // RightOver or WrongOver by it.
    state.delay = sessiontimes::kBlankAfterRight;
    state.phase = Tphase::phRight;
  } else {
    state.delay = sessiontimes::kBlankAfterWrong;
    state.phase = Tphase::phWrong;
  }
  Report(sessionevents::kAnswer,
         std::string(right ? sessionevents::kRight : sessionevents::kWrong) + ";" +
             std::to_string(state.firstpick) + ";" + std::to_string(state.secondpick),
         state.trialno);
  Show(pages::kBlank);
  screen_.StartTick();
}

void Tsequencer::MoveNumbers() { ::vantiro::MoveNumbers(state, screen_); }

std::string NumberPicture(std::int32_t value) { return "midia/" + std::to_string(value) + ".bmp"; }

// Gives 13 paths: the two backgrounds, then "midia/0.bmp" to "midia/10.bmp".
std::vector<std::string> TaskPictures() {
  std::vector<std::string> pictures{std::string(media::kBackgroundA),
                                    std::string(media::kBackgroundB)};
  for (std::int32_t value = 0; value < kNumberValues; ++value) {
    pictures.push_back(NumberPicture(value));
  }
  return pictures;
}

// With ajubase 2 and ajuste -3 the sum is -1 and the wait 1 second. The minimum applies to the
// result alone: ajuste keeps its -3, and later pairs count on from there.
std::int32_t AdjustableDelay(const Tsession& state) {
  return sessiontimes::Waited(WrapAdd(state.block.ajubase, state.ajuste));
}

std::string QuestionText(std::int32_t targetsum) {
  return "Quais dois n\xFAmeros somados resultam em " + std::to_string(targetsum) + "?";
}

}  // namespace vantiro
