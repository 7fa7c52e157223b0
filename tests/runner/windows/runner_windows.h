#pragma once
// tobrin's two windows made as the program makes them, in a program folder of their own with the
// default media: the setup window first, then the experiment screen, hidden. The generator gives
// scripted draws, the clock a fixed moment, the file dialogs scripted answers, and the error and
// warning boxes are recorded instead of shown, and the question before a start on a protocol with
// findings answered. The timers run with periods that never elapse during a test: the test
// delivers their events itself, and still sees whether each one is on.
#include <gtest/gtest.h>

#include <QPoint>
#include <QCheckBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <memory>
#include <string>

#include "error_box_recorder.h"
#include "event_wait.h"
#include "failure.h"
#include "files/media_folder.h"
#include "machine_music.h"
#include "program_folder.h"
#include "question_box_recorder.h"
#include "scripted_file_dialog.h"
#include "screen/mainform.h"
#include "setup/config.h"
#include "support/fixed_clock.h"
#include "support/scripted_random.h"
#include "warning_box_recorder.h"

// Failure messages show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace vantiro::testing {

inline constexpr runner::Ttimerperiods kNeverElapse{std::chrono::hours(24),
                                                    std::chrono::hours(24)};

class RunnerWindows : public ::testing::Test {
 protected:
  ProgramFolder folder;
  ScriptedRandom random;
  FixedClock clock;
  ErrorBoxRecorder errors;
  WarningBoxRecorder warnings;
  QuestionBoxRecorder questions;  // a protocol with findings starts, unless a test says otherwise
  ScriptedFileDialog* protopen = nullptr;
  ScriptedFileDialog* insopen = nullptr;
  int programEnds = 0;
  // The folder of the program file, whose midia/ holds the program's own media: none (the
  // program runs on its own folder) unless a test sets it before making the windows.
  std::string programFolder;
  std::unique_ptr<runner::Tconfig> config;
  std::unique_ptr<runner::Tmainform> mainform;

  // The windows go before anything a test's own fixture holds for them (the files their journals
  // go through, whose worker threads may still be syncing).
  void TearDown() override {
    mainform.reset();
    config.reset();
  }

  // Makes the two windows as the program does. On a machine that cannot open the music (Windows
  // without a MIDI output) the screen's creation reports that once, in the system's words, and
  // the music stays closed: that is checked here and the report taken out of the recorded texts,
  // so that every test sees the texts of its own steps on every machine.
  void Create() {
    const qsizetype before = errors.texts.size();
    MakeWindows();
    if (const std::optional<std::string> failure = MachineMusicFailure()) {
      EXPECT_FALSE(mainform->mplayer().IsOpen());
      ASSERT_EQ(errors.texts.size(), before + 1) << errors.texts.join("\n").toStdString();
      EXPECT_EQ(errors.texts.back(), QString::fromStdString(ErrorBoxText(*failure)));
      errors.texts.removeLast();
      errors.captions.removeLast();
      errors.parents.removeLast();
    }
  }

  // Makes the two windows as the program does, and leaves what their creation reported (the
  // music's failure told as the program tells it once started).
  void MakeWindows() {
    auto protocolDialog = std::make_unique<ScriptedFileDialog>();
    auto instructionsDialog = std::make_unique<ScriptedFileDialog>();
    protopen = protocolDialog.get();
    insopen = instructionsDialog.get();
    config = std::make_unique<runner::Tconfig>(random, clock, folder.basedir(),
                                               std::move(protocolDialog),
                                               std::move(instructionsDialog));
    config->SetProgramEnd([this] { ++programEnds; });
    mainform = std::make_unique<runner::Tmainform>(
        config->protocol(), config->registro, random, clock,
        Tmediafolder(folder.basedir(), programFolder), kNeverElapse);
    config->SetScreen(mainform.get());
    mainform->ReportMusicFailure();
  }

  // Chooses the protocol (written into "protocolos/" under name) and the instruction picture.
  void ChooseFiles(const std::string& name, const std::string& protocolText,
                   const std::string& instructions = "midia/fundoa.jpg") {
    protopen->Answer(QString::fromStdString(folder.Write("protocolos/" + name, protocolText)));
    OpenProtocol();
    insopen->Answer(QString::fromStdString(folder.Path(instructions)));
    QTest::mouseClick(config->Button4, Qt::LeftButton);
  }

  // Clicks "Abrir..." of "Protocolo" (the dialog answers as scripted) and waits until the file
  // chosen, if any, has been read.
  void OpenProtocol() {
    QTest::mouseClick(config->Button1, Qt::LeftButton);
    ASSERT_TRUE(RunEventsUntil([this] { return !config->Loading(); }));
  }

  // The experimenter clicks the points check box (on its box, at its left end).
  void TickPointsBox() {
    QTest::mouseClick(config->mostrarcontador, Qt::LeftButton, {}, QPoint(6, 8));
  }

  // A click of the participant at a point of the page area, delivered to the screen's window as
  // the system delivers it, so that it reaches the topmost control there.
  void ClickPage(QPoint page) {
    QTest::mouseClick(mainform->windowHandle(), Qt::LeftButton, {}, WindowPoint(page));
  }
  // A click in the middle of a control of the screen.
  void ClickOn(const QWidget* control) {
    ClickPage(control->mapTo(mainform->controls().book, control->rect().center()));
  }
  QPoint WindowPoint(QPoint page) const { return page + mainform->controls().book->pos(); }

  // Delivers contador's events while it is on; gives the pages shown after each.
  std::vector<QString> TicksWhileOn(int guard = 100) {
    std::vector<QString> shown;
    for (int i = 0; mainform->contador().IsOn() && i < guard; ++i) {
      mainform->contadorTimer();
      shown.push_back(mainform->VisiblePage());
    }
    EXPECT_FALSE(mainform->contador().IsOn()) << "contador never stopped";
    return shown;
  }
};

}  // namespace vantiro::testing
