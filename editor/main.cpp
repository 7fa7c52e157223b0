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
  // The file dialogs open in the program folder's protocols, as tobrin's protocol dialog does:
  // the folder named, the installed copy's own (the user's), or the one beside the program.
  std::string folder;
  try {
    folder = vantiro::gui::RunFolder(
        vantiro::gui::PathFromQString(QCoreApplication::applicationDirPath()) + "/", start.folder);
  } catch (const std::exception& e) {
    vantiro::gui::ReportFailure(nullptr, e.what());
    return 1;
  }
  vantiro::editor::TForm1 Form1(vantiro::gui::QStringFromPath(folder + "protocolos"));
  Form1.show();
  return application.exec();
}
