#pragma once
// The experimenter's view of a running session, "Acompanhamento da sessão": the participant, when
// the session started and how long it has run, the trial and condition in force, the page the
// participant sees, the last trials, the adjustable delay with its chart, the points, and two
// buttons: one holds the session and lets it go on, the other brings back the experiment screen
// when the window manager's close command hid it; the experiment screen's chord for a hold does
// what the first button does. When a failure stops the session, it says where and why, and its
// duration stands. It follows the session through the core's events and changes it only by the
// hold.
//
// It stands beside the setup window, on that window's screen, never over it, and never takes the focus when it
// shows or changes: with one screen it stays behind the experiment screen. Closing it only hides
// it; the program ends with the setup window alone.
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "clock/monotonic_clock.h"
#include "protocol/protocol.h"
#include "session/sequencer.h"
#include "session/session_watch.h"
#include "setup/session_screen.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

namespace vantiro::runner {

class Tdelaychart;
class Tjournalnotice;

class Tsessionview final : public QWidget {
 public:
  // session must outlive the view's use of it, screen is the experiment screen; protocol gives
  // the blocks' count; clock measures how long the session has run.
  Tsessionview(Tsequencer& session, const Tprotocol& protocol, Tsessionscreen& screen,
               const Tmonotonicclock& clock);
  ~Tsessionview() override;

  // A session was started from setup (the setup window): the view follows it from now on,
  // shows itself without taking the focus, the first time beside setup, never over it (setup
  // moves aside when its screen has room for both only so).
  void Start(const std::string& participant, const Tstamp& startedAt, QWidget& setup);
  // Shows the view in front, once a session was started (the setup window's shortcut).
  void Reveal();
  // What the view says of the session's journals (empty: nothing), asked from now on: a journal
  // that stops being written is told at once, and for as long as it stays so.
  void FollowJournals(std::function<QString()> notice);

  // Event handlers.
  void pausarClick();      // "Pausar" / "Continuar"
  void holdChordPressed(); // Ctrl+Shift+P on the experiment screen: as "Pausar" / "Continuar"
  void mostrartelaClick(); // "Mostrar a tela do participante"

  const Tsessionwatch& watch() const { return watch_; }
  // Brings the view up to date with the session at once (it does so by itself after each event).
  void Refresh();

  // Controls.
  QLabel* participante = nullptr;
  QLabel* inicio = nullptr;
  QLabel* duracao = nullptr;
  QLabel* tentativa = nullptr;
  QLabel* condicao = nullptr;
  QLabel* pagina = nullptr;
  QLabel* atrasoagora = nullptr;
  QLabel* pontos = nullptr;
  QTableWidget* ultimas = nullptr;
  Tdelaychart* grafico = nullptr;
  QLabel* aviso = nullptr;  // the hold or the end, in words
  Tjournalnotice* diario = nullptr;  // a journal that is not being written, and why
  QPushButton* pausar = nullptr;
  QPushButton* mostrartela = nullptr;

  // The last trials the table shows.
  static constexpr int kLastTrials = 6;

 protected:
  bool event(QEvent* event) override;

 private:
  void BuildControls();
  // Places the view beside setup on its screen (PlaceViewBeside).
  void PlaceBeside(QWidget& setup);
  void ShowDuration();
  // Whether the session can be held or let go on now: once started, and, unless it is held,
  // before the end page.
  bool HoldAllowed() const;

  Tsequencer& session_;
  const Tprotocol& protocol_;
  Tsessionscreen& screen_;
  const Tmonotonicclock& clock_;
  Tsessionwatch watch_;
  bool placed_ = false;
  bool refreshDue_ = false;
  std::int64_t startNs_ = 0;
  std::int64_t endNs_ = 0;  // when the end page came, or a failure stopped the session; 0 before
  QTimer* seconds_ = nullptr;
};

}  // namespace vantiro::runner
