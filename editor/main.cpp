// lusket, the protocol editor: one window, which is the main window; closing it ends the program.
#include <QCoreApplication>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "files/program_words.h"
#include "form1.h"
#include "gui/application.h"
#include "gui/cp1252_qstring.h"
#include "gui/display_found.h"
#include "gui/error_box.h"
#include "gui/installed_copy.h"
#include "gui/program_command_line.h"

int main(int argc, char* argv[]) {
  vantiro::PrepareStandardStreams();
  // The command line is read before anything is shown: --version, --help and a command line the
  // program cannot take end it here.
  const vantiro::gui::Tprogramstart start = vantiro::gui::ReadProgramCommandLine(
      "lusket", vantiro::ProgramWords(argc, argv), std::cout, std::cerr);
  if (start.exitStatus) return *start.exitStatus;
  // Without a display the window system would end the program before a word could be said.
  if (const std::optional<std::string> missing = vantiro::gui::MissingDisplay()) {
    std::cerr << "lusket: " << *missing << '\n';
    return vantiro::gui::kExitNoDisplay;
  }

  vantiro::gui::Application application(argc, argv, QStringLiteral("Criador de protocolos"));
  // With a program folder named, or the installed copy's own (the user's), the file dialogs open
  // in its protocols.
  std::string folder;
  try {
    const std::string own =
        vantiro::gui::PathFromQString(QCoreApplication::applicationDirPath()) + "/";
    folder = vantiro::gui::RunFolder(own, start.folder);
    if (start.folder.empty() && folder == own) folder.clear();
  } catch (const std::exception& e) {
    vantiro::gui::ReportFailure(nullptr, e.what());
    return 1;
  }
  const QString protocols =
      folder.empty() ? QString() : vantiro::gui::QStringFromPath(folder + "protocolos");
  vantiro::editor::TForm1 Form1(protocols);
  Form1.show();
  return application.exec();
}
