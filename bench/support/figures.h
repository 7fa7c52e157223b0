#pragma once
// What the benchmarks print beside their figures: percentiles of a series, and the machine's load
// when the benchmark started (on a shared machine it tells how much of a figure is the load's).
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace vantiro::bench {

// The value below which the share p (0 to 1) of the values lie, nearest rank; 0 for none.
inline double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(i, values.size() - 1)];
}

inline void PrintLoadAverage() {
  std::string load;
  std::getline(std::ifstream("/proc/loadavg"), load);
  std::printf("load average at start: %s\n", load.c_str());
}

}  // namespace vantiro::bench
