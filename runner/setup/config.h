#pragma once
// The session setup window, the experimenter's desk and the program's main window: the
// participant's and experimenter's names, the protocol (loaded into an editable box that is the
// protocol the session reads), the instruction picture, whether the points show, and the start.
// It owns the protocol and the session record for the whole run; closing it saves the record
// and ends the program, or, when the save fails, reports it and stays open.
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "clock/clock.h"
#include "desk/session_view.h"
#include "gui/file_dialog.h"
#include "gui/protocol_box.h"
#include "gui/protocol_loader.h"
#include "protocol/protocol.h"
#include "random/random.h"
#include "record/session_record.h"
#include "session_files/session_files.h"
#include "setup/session_screen.h"
#include "timing_file/timing_log.h"
#include "timing_file/timing_recorder.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScreen;

namespace vantiro::runner {

class Tconfig final : public QWidget {
 public:
  // random and clock are the run's; basedir is the program's folder ending in "/". The dialogs
  // are the real ones unless given (tests answer in the user's place). FormCreate runs here.
  Tconfig(Trandom& random, const Tclock& clock, std::string basedir,
          std::unique_ptr<gui::FileDialog> protocolDialog = nullptr,
          std::unique_ptr<gui::FileDialog> instructionsDialog = nullptr);
  ~Tconfig() override;

  // The experiment screen, which exists once the window is created, and must go before it. The
  // view of the session that follows it is made now.
  void SetScreen(Tsessionscreen* screen);
  // The screen the experiment screen will cover when shown (ParticipantScreenChoice): a start
  // with it on the setup window's own screen, while there are others, asks first.
  void SetParticipantScreen(std::function<QScreen*()> choice) {
    participantScreen_ = std::move(choice);
  }
  // Called once the window has closed with its record saved: the program ends.
  void SetProgramEnd(std::function<void()> end) { programEnd_ = std::move(end); }
  // The files the session's files go through (the system's unless tests watch them); set
  // before the first start.
  void SetFileLayer(FileLayer& files);

  // Centres the window on screen's work area, keeping it within the area (the window is first
  // centred on the primary screen).
  void PlaceOn(const QScreen& screen);

  // Turns the journals that earlier runs left in the record folder into records, and lists in
  // one warning what became of each. Runs at the program's start.
  void RecoverJournals();

  // Event handlers.
  void FormCreate();
  void Button1Click();  // "Abrir..." of "Protocolo": loads the file off the event thread
  void Button4Click();  // "Abrir..." of "Instruções"
  void Button3Click();  // "COMEÇAR SESSÃO"
  void FormClose();     // saves the record; fails when it cannot be saved

  // True while a protocol chosen with "Abrir..." is being read; until it is, the box and the
  // session keep the protocol they had, and protcap its name.
  bool Loading() const { return loader_.Busy(); }
  // The protocol the session reads: the text of protocolo.
  Tprotocol& protocol() { return *protocol_; }
  // The session record; never shown.
  Tsessionrecord registro;
  // The timing file of the run's sessions, saved beside the record; never shown.
  Ttiminglog tempos;
  // What writes tempos as the sessions go: each start here, the experiment screen's events and
  // pages, the error boxes' texts.
  Ttimingrecorder& timing() { return recorder_; }
  // The full path of the instruction picture chosen last.
  const std::string& instructionsPath() const { return instructionsPath_; }
  // The file the record was saved in at the close, if any.
  const std::string& savedRecord() const { return savedRecord_; }
  // The session's journal, from the first start until the record is saved; null without one.
  LineJournal* journal() const { return files_->recordJournal(); }
  // The timing file's journal beside it; null without one.
  LineJournal* timingJournal() const { return files_->timingJournal(); }
  // The experimenter's view of the session ("Acompanhamento da sessão"), once the screen is set;
  // shown at each start, and by the shortcut (Ctrl+Shift+A) once a session was started.
  Tsessionview* view() const { return view_.get(); }

  // Controls.
  QLabel* Image1 = nullptr;
  QFrame* Panel1 = nullptr;
  QLabel* Label4 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  std::array<QLabel*, 3> entryLabels{};   // Label1, Label2, Label3
  std::array<QLineEdit*, 3> entries{};    // nome, idade, experimentador
  QLineEdit* nome = nullptr;
  QLineEdit* idade = nullptr;
  QLineEdit* experimentador = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QLabel* protcap = nullptr;
  gui::ProtocolBox* protocolo = nullptr;
  QPushButton* Button1 = nullptr;
  QGroupBox* GroupBox3 = nullptr;
  QLabel* inscap = nullptr;
  QPushButton* Button4 = nullptr;
  QCheckBox* mostrarcontador = nullptr;
  QPushButton* Button3 = nullptr;
  // Where the records go, and the screens with their numbers (tobrin --telas); kept up to date.
  QLabel* informacoes = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void SetTabOrder();
  // Writes informacoes anew and sizes the window to hold it.
  void ShowInformation();
  bool Chosen(const QLabel& caption) const;
  // Starts the session's journals, holding the record and the times so far; warns at once when
  // one cannot be created.
  void StartJournals();
  // False when the experiment would cover this window while another screen is free, and the
  // experimenter chose to go back.
  bool ScreenGoesAhead();

  Trandom& random_;
  const Tclock& clock_;
  std::string basedir_;
  std::unique_ptr<gui::FileDialog> protopen_;
  std::unique_ptr<gui::FileDialog> insopen_;
  std::unique_ptr<Tprotocol> protocol_;  // its text is protocolo's
  gui::ProtocolLoader loader_;
  Tsessionscreen* mainform_ = nullptr;
  std::function<void()> programEnd_;
  std::function<QScreen*()> participantScreen_;
  std::string instructionsPath_;
  std::string savedRecord_;
  Ttimingrecorder recorder_{tempos, SystemMonotonicClock()};
  // The record's and the times' files; made after registro and tempos, gone before them.
  std::unique_ptr<Tsessionfiles> files_;
  std::unique_ptr<Tsessionview> view_;
};

}  // namespace vantiro::runner
