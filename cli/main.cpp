// vantiro: checks protocols, simulates sessions and turns session records into tables and
// pictures, from the command line.
#include <iostream>
#include <string>
#include <vector>

#include "command_line/dispatch.h"

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  return vantiro::cli::RunVantiro(words, std::cout, std::cerr);
}
