#include "screen/mainform.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "files/path_resolver.h"
#include "gui/background.h"
#include "gui/cp1252_qstring.h"
#include "gui/error_box.h"
#include "gui/warning_box.h"
#include "pictures/picture_file.h"
#include "pictures/transparent_corner.h"
#include "screen/mainform_layout.h"
#include "screen/page_area.h"
#include "screen_timing/press_time.h"

namespace vantiro::runner {
namespace {

// The warning without an audio output, before the system's reason.
constexpr std::string_view kNoSound =
    "N\xE3o h\xE1 sa\xED" "da de som neste computador: as sess\xF5" "es seguem sem som, sem a "
    "m\xFAsica e sem os sons. Motivo informado pelo sistema: ";

// Switches a timer off, giving what was left of its period (none when it was off).
std::optional<Tprecisetimer::Clock::duration> HoldTimer(Tprecisetimer& timer) {
  if (!timer.IsOn()) return std::nullopt;
  const Tprecisetimer::Clock::duration left =
      std::max(timer.NextDeadline() - Tprecisetimer::Clock::now(),
               Tprecisetimer::Clock::duration::zero());
  timer.SwitchOff();
  return left;
}

// Switches a held timer on again: its next event comes once what was left has passed, the ones
// after it a period apart.
void ResumeTimer(Tprecisetimer& timer, std::optional<Tprecisetimer::Clock::duration> left) {
  if (left) timer.SwitchOnFrom(Tprecisetimer::Clock::now() + *left - timer.Period());
}

}  // namespace

Tmainform::Tmainform(Tprotocol& protocol, Tsessionrecord& record, Trandom& random,
                     const Tclock& clock, Tmediafolder media, Ttimerperiods periods)
    : session(protocol, record, *this, random, clock),
      random_(random),
      media_(std::move(media)),
      contador_(periods.contador, [this] { contadorTimer(); }),
      movetimer_(periods.movetimer, [this] { movetimerTimer(); }),
      pageShown_(new Tpageshown(*this)) {
  setObjectName(QStringLiteral("mainform"));
  gui::FillWithButtonFace(*this);
  book_ = BuildBook(this);
  book_.insimage->SetClickHandler([this] { insimageClick(); });
  book_.choices[0]->SetClickHandler([this] { fundobaClick(); });
  book_.choices[1]->SetClickHandler([this] { fundobbClick(); });
  for (int i = 0; i < kNumbers; ++i) book_.nump[i]->SetClickHandler([this, i] { numpClick(i + 1); });
  // The tick that ends a wait asks for the next page: it is spun to, so that it comes when due.
  contador_.SetSpinWanted([this] { return session.NextTickEnds(); });
  pageShown_->SetListener([this](std::string_view page, std::int64_t ns, bool serverClock) {
    PageShown(page, ns, serverClock);
  });
  // The experimenter's chord: two modifiers and a letter, which no child presses by chance.
  auto* holdChord = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), this);
  connect(holdChord, &QShortcut::activated, this, [this] {
    if (holdChord_) holdChord_();
  });
  FormCreate();
}

Tmainform::~Tmainform() = default;

void Tmainform::Handle(const std::function<void()>& work) {
  gui::RunHandler(this, work, {nullptr, BoxWindow()});
}

void Tmainform::HandleSession(const std::function<void()>& work) {
  gui::RunHandler(this, work,
                  {[this](std::string_view message) { session.Stopped(message); }, BoxWindow()});
}

QWidget* Tmainform::BoxWindow() const {
  if (desk_ == nullptr || !isVisible() || desk_->screen() == screen()) return nullptr;
  return desk_;
}

void Tmainform::FormCreate() {
  // 1. The run's generator.
  random_.Reseed();
  // 2 and 3. Borderless, over the whole screen; hidden until Show.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  CoverParticipantScreen();
  // 4. basedir was given by the program: its own folder.
  // 5 and 6. The media. A failure is reported, and the steps below, which need no media, are
  // done all the same: the covers above all, so that a withheld alternative stays covered.
  Handle([this] { LoadFixedPictures(); });
  // What keeps the music closed is told once the program has started (ReportMusicFailure).
  try {
    OpenMusic();
  } catch (const Tnoaudiooutput& failure) {
    musicFailure_ = failure.Message();
    noAudioOutput_ = true;
  } catch (const Failure& failure) {
    musicFailure_ = gui::ShownFailureText(failure);
  } catch (const std::exception& failure) {
    musicFailure_ = failure.what();
  }
  // The task's pictures, decoded now so that a task start has none to decode. A failure is
  // reported where the picture is asked for.
  for (const std::string& relpath : TaskPictures()) pictures_.Preload(media_.Path(relpath));
  // 7. Every window of this platform paints through a back buffer already.
  // 8. The page area, centred on the screen (CoverParticipantScreen above).
  // 9. The covers over their alternatives.
  for (std::size_t k = 0; k < book_.covers.size(); ++k) {
    book_.covers[k]->move(layout::kAlternatives[k].cover);
  }
}

void Tmainform::LoadFixedPictures() {
  LoadInto(*book_.choices[0], media_.Path(media::kBackgroundA));
  LoadInto(*book_.choices[1], media_.Path(media::kBackgroundB));
  LoadInto(*book_.fundoa, media_.Path(media::kBackgroundA));
  LoadInto(*book_.fimpic, media_.Path(media::kEndPicture));
  LoadInto(*book_.certopic, media_.Path(media::kRightPicture));
}

void Tmainform::OpenMusic() {
  mplayer_.Open(media_.Path(media::kMusic));
}

void Tmainform::WarnOfReplacedMedia(QWidget* window) const {
  const std::vector<Treplacedmedia> replaced = media_.Replaced();
  if (replaced.empty()) return;
  gui::ShowWarning(window, QString::fromStdString(ReplacedMediaText(replaced)));
}

void Tmainform::ReportMusicFailure() {
  if (!musicFailure_) return;
  const std::string reason = std::move(*musicFailure_);
  musicFailure_.reset();
  if (noAudioOutput_) {
    gui::ShowWarning(nullptr, gui::QStringFromCp1252(kNoSound) + QString::fromUtf8(reason));
  } else {
    gui::ReportFailure(nullptr, reason);
  }
}

void Tmainform::LoadInto(Tpicture& control, const std::string& path) {
  ShowPicture(control, LoadPictureFile(ResolveLetterCase(path)));
}

void Tmainform::LoadTaskPicture(Tpicture& control, const std::string& path) {
  ShowPicture(control, pictures_.Load(path));
}

void Tmainform::ShowPicture(Tpicture& control, const QImage& picture) {
  control.SetPicture(control.Display() == Tdisplay::kSized ? WithTransparentCorner(picture)
                                                           : picture);
}

void Tmainform::SetTiming(Ttimingrecorder* recorder) {
  session.RemoveEvents(timing_);
  session.AddEvents(recorder);
  timing_ = recorder;
}

void Tmainform::PageShown(std::string_view page, std::int64_t ns, bool serverClock) {
  if (timing_ != nullptr) {
    timing_->PageShown(page, ns,
                       serverClock ? WindowSystemSource() : timingsources::kPainted);
  }
}

void Tmainform::HandleClick(const Tpicture& control, const std::function<void()>& work) {
  const Tpresstime& press = control.PressTime();
  clickNs_ = control.ReleaseTime().ns;
  HandleSession([this, &press, &work] {
    const Tinputtime input(timing_, press.ns,
                           press.fromWindowSystem ? WindowSystemSource()
                                                  : timingsources::kReceived);
    work();
  });
  clickNs_.reset();
}

void Tmainform::insimageClick() {
  HandleClick(*book_.insimage, [this] { session.StartTrials(); });
}
void Tmainform::fundobaClick() { HandleClick(*book_.choices[0], [this] { session.Choose(1); }); }
void Tmainform::fundobbClick() { HandleClick(*book_.choices[1], [this] { session.Choose(2); }); }
void Tmainform::numpClick(int i) {
  if (i < 1 || i > kNumbers) return HandleSession([this, i] { session.PickNumber(i); });
  HandleClick(*book_.nump[i - 1], [this, i] { session.PickNumber(i); });
}
void Tmainform::contadorTimer() { HandleSession([this] { session.Tick(); }); }
void Tmainform::movetimerTimer() { HandleSession([this] { session.MoveNumbers(); }); }

void Tmainform::ShowPage(std::string_view name) {
  if (QWidget* page = PageNamed(book_, name)) {
    book_.book->setCurrentWidget(page);
    pageShown_->Asked(name);
  }
}

QString Tmainform::VisiblePage() const { return book_.book->currentWidget()->objectName(); }

void Tmainform::SetCover(int alt, bool covered) {
  if (alt == 1 || alt == 2) book_.covers[alt - 1]->setVisible(covered);
}

void Tmainform::SetPoints(int alt, std::int32_t n) {
  if (alt == 1 || alt == 2) book_.points[alt - 1]->setText(QString::number(n));
}

void Tmainform::SetTaskBackground(std::string_view relpath) {
  LoadTaskPicture(*book_.fundoa, media_.Path(relpath));
}

void Tmainform::SetQuestion(std::string_view text) {
  book_.quaisdois->setText(gui::QStringFromCp1252(text));
}

void Tmainform::SetNumberPicture(int i, std::string_view relpath) {
  if (i >= 1 && i <= kNumbers) {
    LoadTaskPicture(*book_.nump[i - 1], media_.Path(relpath));
  }
}

void Tmainform::MoveNumber(int i, std::int32_t x, std::int32_t y) {
  if (i >= 1 && i <= kNumbers) book_.nump[i - 1]->move(x, y);
}

void Tmainform::PlaySound(std::string_view relpath) {
  sounds_.Play(media_.Path(relpath));
}

// Music that could not be opened at creation was reported then; a session on a machine without
// a sound device or soundfont goes on in silence instead of stopping at every task.
// The music starts once the task page is on the screen: the synthesiser's start-up would hold
// the page back. A stop before then cancels the start.
void Tmainform::StartMusic() {
  if (!mplayer_.IsOpen() || musicDue_) return;
  musicDue_ = true;
  pageShown_->AfterPage([this] {
    // Held, the music waits for the session to go on.
    if (!musicDue_ || held_) return;
    musicDue_ = false;
    Handle([this] { mplayer_.Start(); });
  });
}

void Tmainform::StopMusic() {
  musicDue_ = false;
  if (!mplayer_.IsOpen()) return;
  mplayer_.Stop();
  // The next task's music is made ready once the page after the answer is on the screen.
  pageShown_->AfterPage([this] { mplayer_.Prepare(); });
}

// A wait started by a click counts from the click, not from when its handler came to run.
void Tmainform::StartTick() {
  if (!clickNs_) return contador_.SwitchOn();
  contador_.SwitchOnFrom(Tprecisetimer::Clock::time_point(std::chrono::nanoseconds(*clickNs_)));
}
void Tmainform::StopTick() { contador_.SwitchOff(); }
void Tmainform::StartMotion() { movetimer_.SwitchOn(); }
void Tmainform::StopMotion() { movetimer_.SwitchOff(); }

void Tmainform::Hold() {
  if (held_) return;
  held_ = true;
  contadorLeft_ = HoldTimer(contador_);
  movetimerLeft_ = HoldTimer(movetimer_);
  mplayer_.Pause();
}

void Tmainform::Resume() {
  if (!held_) return;
  held_ = false;
  // The music of a task page that was shown while held starts now.
  if (musicDue_ && !pageShown_->Pending()) {
    musicDue_ = false;
    Handle([this] { mplayer_.Start(); });
  }
  mplayer_.Resume();
  ResumeTimer(contador_, std::exchange(contadorLeft_, std::nullopt));
  ResumeTimer(movetimer_, std::exchange(movetimerLeft_, std::nullopt));
}

void Tmainform::SetInstructions(const std::string& path) { LoadInto(*book_.insimage, path); }

void Tmainform::SetPointsVisible(bool visible) {
  for (QFrame* panel : book_.pointsPanels) panel->setVisible(visible);
}

void Tmainform::CoverParticipantScreen() {
  QScreen* screen = screenChoice_ ? screenChoice_() : QGuiApplication::primaryScreen();
  if (screen != nullptr) setScreen(screen);
  // Without a window manager a full-screen request alone leaves the window at its own size.
  setGeometry(screen != nullptr ? screen->geometry() : QRect(QPoint(0, 0), layout::kPageArea));
  book_.book->move(PageAreaOrigin(size()));
}

void Tmainform::Show() {
  CoverParticipantScreen();
  showFullScreen();
  raise();
  activateWindow();
}

void Tmainform::closeEvent(QCloseEvent* event) {
  hide();
  event->ignore();
}

}  // namespace vantiro::runner
