#pragma once
// The words a program is started with, and its console: UTF-8, as the core spells file names,
// on every system. One file per platform.
#include <string>
#include <vector>

namespace vantiro {

// The words after the program's name (argv[1] onwards); on Windows read from the system's UTF-16
// command line, so that any file name given reaches the program whole.
std::vector<std::string> ProgramWords(int argc, char** argv);

// Makes standard output and standard error carry the program's bytes unchanged (on Windows they
// would turn each line feed into CR LF) and the console show them as the UTF-8 they are; on
// other systems they already do. On Windows, a window program's streams that lead nowhere (no
// console of its own, no redirection) are opened on the console of the program that started it,
// when it has one.
void PrepareStandardStreams();

}  // namespace vantiro
