// tobrin, the session runner. The setup window is made first and is the main window: closing it
// (with the record saved) ends the program. The experiment screen is made next, hidden.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "files/program_words.h"
#include "gui/application.h"
#include "gui/cp1252_qstring.h"
#include "gui/display_found.h"
#include "gui/error_box.h"
#include "gui/installed_copy.h"
#include "gui/program_command_line.h"
#include "program_title.h"
#include "random/random.h"
#include "regional_clock/regional_clock.h"
#include "screen/mainform.h"
#include "screen/participant_screen.h"
#include "setup/config.h"

int main(int argc, char* argv[]) {
  vantiro::PrepareStandardStreams();
  // The command line is read before anything is shown: --version, --help and a command line the
  // program cannot take end it here.
  const vantiro::gui::Tprogramstart start = vantiro::gui::ReadProgramCommandLine(
      "tobrin", vantiro::ProgramWords(argc, argv), std::cout, std::cerr,
      vantiro::gui::Tprogramoptions::kFolderAndScreens);
  if (start.exitStatus) return *start.exitStatus;
  // Without a display the window system would end the program before a word could be said.
  if (const std::optional<std::string> missing = vantiro::gui::MissingDisplay()) {
    std::cerr << "tobrin: " << *missing << '\n';
    return vantiro::gui::kExitNoDisplay;
  }

  vantiro::gui::Application application(argc, argv, QString());
  // The screens are known once the application is: they are listed, or the one named checked,
  // before any window opens.
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (start.listScreens) {
    std::cout << vantiro::runner::ScreenListText(screens);
    return 0;
  }
  if (start.screen && *start.screen > screens.size()) {
    const auto count = static_cast<int>(screens.size());
    return vantiro::gui::RefuseCommandLine(
        "tobrin",
        "a tela " + std::to_string(*start.screen) + " não existe; o sistema tem " +
            std::to_string(count) + (count == 1 ? " tela" : " telas") +
            " (tobrin --telas as lista)",
        std::cerr, vantiro::gui::Tprogramoptions::kFolderAndScreens);
  }
  vantiro::gui::SetApplicationTitle(
      vantiro::runner::ProgramTitle(QCoreApplication::applicationFilePath()));
  // Only the setup window's close ends the program: the experiment screen may still be shown.
  QApplication::setQuitOnLastWindowClosed(false);

  // The run's generator (seeded afresh by the experiment screen's creation) and clock.
  vantiro::ClockRandom random;
  const vantiro::Tregionalclock clock;
  // The program folder, where its media, protocols and records are: the one named on the
  // command line, or else the program's own folder; the installed copy's own is the user's.
  const std::string programFolder =
      vantiro::gui::PathFromQString(QCoreApplication::applicationDirPath());
  std::string basedir;
  try {
    basedir = vantiro::gui::RunFolder(programFolder, start.folder);
  } catch (const std::exception& e) {
    vantiro::gui::ReportFailure(nullptr, e.what());
    return 1;
  }

  vantiro::runner::Tconfig config(random, clock, basedir);
  config.SetProgramEnd([] { QCoreApplication::quit(); });
  // The media are read from the program folder of the run; another user's link there, from the
  // program's own media.
  vantiro::runner::Tmainform mainform(config.protocol(), config.registro, random, clock,
                                      vantiro::Tmediafolder(basedir, programFolder + "/"));
  config.SetScreen(&mainform);
  // The participant's screen: the one named, or one that does not hold the setup window.
  mainform.SetScreenChoice(vantiro::runner::ParticipantScreenChoice(config, start.screen));
  config.SetParticipantScreen(vantiro::runner::ParticipantScreenChoice(config, start.screen));
  mainform.SetTiming(&config.timing());
  // The setup window shows where the experiment will not cover it.
  if (QScreen* screen = vantiro::runner::SetupScreen(screens, QGuiApplication::primaryScreen(),
                                                     start.screen)) {
    config.PlaceOn(*screen);
  }
  config.show();
  // Sessions that an earlier run left unsaved are recovered before a new one can start.
  config.RecoverJournals();
  mainform.WarnOfReplacedMedia(&config);
  // Then what kept the music closed, once: without an audio output, that the sessions go on
  // without sound, and why.
  mainform.ReportMusicFailure();
  return application.exec();
}
