// vantiro: checks protocols, simulates sessions and turns session records into tables and
// pictures, from the command line.
#include <iostream>
#include <string>
#include <vector>

#include "command_line/dispatch.h"
#include "files/program_words.h"

int main(int argc, char** argv) {
  vantiro::PrepareStandardStreams();
  const std::vector<std::string> words = vantiro::ProgramWords(argc, argv);
  return vantiro::cli::RunVantiro(words, std::cout, std::cerr);
}
