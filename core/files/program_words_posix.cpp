/*
 * Copies argv's words unchanged and leaves the standard streams as they are.
 */
#include "files/program_words.h"

namespace vantiro {

std::vector<std::string> ProgramWords(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

void PrepareStandardStreams() {}

}  // namespace vantiro
