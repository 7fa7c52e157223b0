// lusket, the protocol editor: one window, which is the main window; closing it ends the program.
#include "form1.h"
#include "gui/application.h"

int main(int argc, char* argv[]) {
  vantiro::gui::Application application(argc, argv, QStringLiteral("Criador de protocolos"));
  vantiro::editor::TForm1 Form1;
  Form1.show();
  return application.exec();
}
