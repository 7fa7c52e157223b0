#pragma once
// The experiment screen: a borderless window over the whole screen with the white page area
// centred in it. It holds no logic of the experiment: each click of the participant and each
// timer event becomes one call of the session core, and the core tells the screen through
// Tscreen what to show and play. It owns the pictures, the music, the sounds and the two timers.
//
// Every handler runs its work through the application's error box: a failure ends the handler
// at the failing step, keeping what was done before it. Timers keep firing under a modal box.
// A failure of the session core's work stops the session where it stands, and the core is told
// so before the box shows. While the screen covers another screen than the experimenter's
// window, its boxes stand on that window.
//
// The screen handles one key: the experimenter's chord for a hold, Ctrl+Shift+P, which holds the
// session or lets it go on as the view's button does, and shows no other window.
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "files/media_folder.h"
#include "pictures/picture_cache.h"
#include "screen/book.h"
#include "screen/page_shown.h"
#include "screen_timing/precise_timer.h"
#include "session/screen.h"
#include "session/sequencer.h"
#include "setup/session_screen.h"
#include "sound/music.h"
#include "sound/sounds.h"
#include "timing_file/timing_recorder.h"

namespace vantiro::runner {

// The periods of the two timers. The program runs on the nominal ones; tests that deliver the
// timer events themselves give periods that never elapse while they run.
struct Ttimerperiods {
  std::chrono::milliseconds contador{1000};
  std::chrono::milliseconds movetimer{50};
};

class Tmainform final : public QWidget, public Tscreen, public Tsessionscreen {
 public:
  // protocol and record are the setup window's, random and clock the run's; media tells where
  // the media are read from: the program folder of the run (its basedir, ending in "/") and the
  // program's own. The creation handler runs here; the window stays hidden.
  Tmainform(Tprotocol& protocol, Tsessionrecord& record, Trandom& random, const Tclock& clock,
            Tmediafolder media, Ttimerperiods periods = {});
  ~Tmainform() override;

  // Event handlers.
  void FormCreate();
  void insimageClick();
  void fundobaClick();
  void fundobbClick();
  void numpClick(int i);  // nump1Click to nump5Click
  void contadorTimer();
  void movetimerTimer();

  // Tscreen.
  void ShowPage(std::string_view name) override;
  void SetCover(int alt, bool covered) override;
  void SetPoints(int alt, std::int32_t n) override;
  void SetTaskBackground(std::string_view relpath) override;
  void SetQuestion(std::string_view text) override;
  void SetNumberPicture(int i, std::string_view relpath) override;
  void MoveNumber(int i, std::int32_t x, std::int32_t y) override;
  void PlaySound(std::string_view relpath) override;
  void StartMusic() override;
  void StopMusic() override;
  void StartTick() override;
  void StopTick() override;
  void StartMotion() override;
  void StopMotion() override;
  void Hold() override;
  void Resume() override;

  // What the setup window calls at a session start.
  void SetInstructions(const std::string& path) override;
  void SetPointsVisible(bool visible) override;
  void Show() override;
  Tsequencer& Session() override { return session; }
  void SetDesk(QWidget* desk) override { desk_ = desk; }
  void SetHoldChord(std::function<void()> pressed) override { holdChord_ = std::move(pressed); }
  // Which screen Show covers (see participant_screen.h); without it, the primary one.
  void SetScreenChoice(std::function<QScreen*()> choice) { screenChoice_ = std::move(choice); }

  // Tells, once, what kept the music closed at the creation; the program calls it once it has
  // started, after the recovery of earlier sessions, which comes before anything else. Without
  // an audio output a warning says that the sessions go on without sound, with the system's
  // reason; any other failure (the music's file, the soundfont, the MIDI output) shows in the
  // error box in its own words.
  void ReportMusicFailure();

  // Who writes the timing file from now on, or nobody: it hears the session core's events, each
  // click stamped with its press's time (the window system's, or when it was received), and
  // each page once it reached the screen.
  void SetTiming(Ttimingrecorder* recorder);
  // True while a page asked for has not yet reached the screen.
  bool PagePending() const { return pageShown_->Pending(); }

  // Tells the experimenter, in a warning box above window, which media files of the run folder
  // are other users' links and are read from the program's own media in their place (see
  // Tmediafolder); nothing when there are none.
  void WarnOfReplacedMedia(QWidget* window) const;

  const std::string& basedir() const { return media_.runFolder(); }
  const Tmediafolder& media() const { return media_; }
  const Tbook& controls() const { return book_; }
  // The name of the page shown.
  QString VisiblePage() const;
  const Tprecisetimer& contador() const { return contador_; }
  const Tprecisetimer& movetimer() const { return movetimer_; }
  const Tmusic& mplayer() const { return mplayer_; }
  const Tsounds& sounds() const { return sounds_; }

  // The session core with the session state.
  Tsequencer session;

 protected:
  // The system's close command only hides the screen; the session goes on.
  void closeEvent(QCloseEvent* event) override;

 private:
  // Covers the screen chosen for the participant, with the page area centred on it.
  void CoverParticipantScreen();
  void LoadFixedPictures();
  void OpenMusic();
  // Loads the picture file at path into control; a failure leaves the control as it was.
  void LoadInto(Tpicture& control, const std::string& path);
  // The same for a task's picture, decoded once a run (see pictures_).
  void LoadTaskPicture(Tpicture& control, const std::string& path);
  void ShowPicture(Tpicture& control, const QImage& picture);
  // A page reached the screen at ns (see Tpageshown).
  void PageShown(std::string_view page, std::int64_t ns, bool serverClock);
  // Runs a handler's work through the application's error box.
  void Handle(const std::function<void()>& work);
  // The same for work that calls into the session core: its failure stopped the session.
  void HandleSession(const std::function<void()>& work);
  // The window the screen's error boxes stand above: the experimenter's while the screen covers
  // another screen than it; else none of its own (the active window).
  QWidget* BoxWindow() const;
  // Runs a click's work, telling first when control's press was made; a wait the work starts is
  // counted from the click's release.
  void HandleClick(const Tpicture& control, const std::function<void()>& work);

  Trandom& random_;
  Tmediafolder media_;  // every media file's path comes from here
  Tbook book_;
  Tprecisetimer contador_;
  Tprecisetimer movetimer_;
  Tmusic mplayer_;
  Tsounds sounds_;
  Tpicturecache pictures_;  // the task's pictures; the others are read from their files each time
  bool musicDue_ = false;  // the music is to start once the page asked for is drawn
  // What kept the music closed at the creation, until ReportMusicFailure tells it.
  std::optional<std::string> musicFailure_;
  bool noAudioOutput_ = false;  // the failure is that there is no audio output
  // While a click's work runs: when the click was made (its release), on the monotonic clock.
  std::optional<std::int64_t> clickNs_;
  Tpageshown* pageShown_;  // a child of this window
  Ttimingrecorder* timing_ = nullptr;
  std::function<QScreen*()> screenChoice_;
  QWidget* desk_ = nullptr;
  std::function<void()> holdChord_;
  // While the session is held: what was left of each timer's period when it was held (none for a
  // timer that was off).
  bool held_ = false;
  std::optional<Tprecisetimer::Clock::duration> contadorLeft_;
  std::optional<Tprecisetimer::Clock::duration> movetimerLeft_;
};

}  // namespace vantiro::runner
