// tobrin, the session runner. The setup window is made first and is the main window: closing it
// (with the record saved) ends the program. The experiment screen is made next, hidden.
#include <QCoreApplication>

#include "clock/regional_clock.h"
#include "gui/application.h"
#include "gui/cp1252_qstring.h"
#include "gui/error_box.h"
#include "program_title.h"
#include "random/random.h"
#include "screen/mainform.h"
#include "setup/config.h"

int main(int argc, char* argv[]) {
  vantiro::gui::Application application(argc, argv, QString());
  vantiro::gui::SetApplicationTitle(
      vantiro::runner::ProgramTitle(QCoreApplication::applicationFilePath()));
  // Only the setup window's close ends the program: the experiment screen may still be shown.
  QApplication::setQuitOnLastWindowClosed(false);

  // The run's generator (seeded afresh by the experiment screen's creation) and clock.
  vantiro::ClockRandom random;
  const vantiro::Tregionalclock clock;
  // The program's folder, where its media, protocols and records are.
  const std::string basedir =
      vantiro::gui::PathFromQString(QCoreApplication::applicationDirPath()) + "/";

  vantiro::runner::Tconfig config(random, clock, basedir);
  config.SetProgramEnd([] { QCoreApplication::quit(); });
  vantiro::runner::Tmainform mainform(config.protocol(), config.registro, random, clock, basedir);
  config.SetScreen(&mainform);
  config.show();
  return application.exec();
}
