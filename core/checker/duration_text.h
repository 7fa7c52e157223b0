#pragma once
// A length of time in whole seconds as check shows it: "45 s", "1 min 5 s", "2 h", "1 d 3 h 14 min
// 7 s"; units that are zero are left out, but for "0 s".
#include <cstdint>
#include <string>

namespace vantiro {

std::string DurationText(std::int64_t seconds);

}  // namespace vantiro
