#pragma once
// The words a program is started with, and its console: UTF-8, as the core spells file names,
// on every system. One file per platform.
#include <string>
#include <vector>

namespace vantiro {

// The words after the program's name (argv[1] onwards); on Windows read from the system's UTF-16
// command line, so that any file name given reaches the program whole.
std::vector<std::string> ProgramWords(int argc, char** argv);

// Makes the console show the UTF-8 the program writes (on Windows; elsewhere it already does).
void SpeakUtf8OnTheConsole();

}  // namespace vantiro
