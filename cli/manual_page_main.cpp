// vantiro_manual_page FILE: writes the tool's manual page into FILE. Run by the build, which
// installs its output as vantiro(1).
#include <fstream>
#include <iostream>

#include "command_line/manual_page.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: vantiro_manual_page FILE\n";
    return 2;
  }
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file << vantiro::cli::ManualPage();
  file.close();
  if (!file) {
    std::cerr << "vantiro_manual_page: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
