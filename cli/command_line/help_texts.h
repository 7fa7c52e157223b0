#pragma once
// What --help prints: the tool's overview and each subcommand's use, in Portuguese (UTF-8).
#include <string_view>

namespace vantiro::cli {

// The tool's commands, each with a help text of its own, in the order the help shows them.
inline constexpr std::string_view kCommands[] = {"check",  "simulate", "table",
                                                    "plot",   "report",   "protocol"};

std::string_view OverviewHelp();
// The help of one subcommand, or the overview for a name that is none.
std::string_view CommandHelp(std::string_view command);

}  // namespace vantiro::cli
