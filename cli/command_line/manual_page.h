#pragma once
// The tool's manual page (roff, for man), made from the same help texts that --help prints, so
// that the two never disagree: the name line from the overview's description, the overview and
// each command's help as they are printed.
#include <string>
#include <string_view>

namespace vantiro::cli {

std::string ManualPage();

// A help text as roff lines that print it as it is: backslashes and hyphens escaped, a line that
// would start with a roff request guarded, empty lines kept.
std::string RoffVerbatim(std::string_view text);

}  // namespace vantiro::cli
