#pragma once
// The installed copy of tobrin and lusket runs on a program folder of each user's own: the
// installer writes the file "instalado.txt" beside the programs, which keep their media and sample
// protocols in the installed folder (where users may not write) and copy them into the user's
// "Vantiro" folder under the personal folder (Documentos\Vantiro on Windows), made at the first
// start and given what it lacks at every later one. A copy without that file (an unpacked
// folder, the build's app/) runs on its own folder, as it is.
#include <string>
#include <string_view>

namespace vantiro::gui {

// The file beside the programs that marks the installed copy.
inline constexpr std::string_view kInstalledMark = "instalado.txt";

// The program folder to run on, UTF-8 and ending in "/". programFolder: the folder of the program
// file; named: the folder given with --pasta, or empty. The installed copy runs on the named
// folder, or else on PERSONAL/Vantiro, made when missing, and fills it first (FillProgramFolder);
// any other copy runs on the named folder or its own, and changes nothing. Fails
// (vantiro::Failure) with the reason when the folder cannot be made or filled.
std::string RunFolder(const std::string& programFolder, const std::string& named);

}  // namespace vantiro::gui
