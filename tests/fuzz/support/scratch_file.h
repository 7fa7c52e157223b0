#pragma once
// The file through which a fuzz target hands its input to code that reads files by path, as the
// programs do: one folder of its own, in memory where the system offers it (/dev/shm), made at
// the first use and removed when the target ends.
#include <string>
#include <string_view>

namespace vantiro::fuzz {

// The scratch folder's path (without a final "/").
const std::string& ScratchFolder();

// Writes bytes to the file called name in the scratch folder, replacing it, and returns its path.
// name may hold a folder of the scratch folder made before ("registro/x.parcial").
std::string WriteScratchFile(std::string_view name, std::string_view bytes);

}  // namespace vantiro::fuzz
