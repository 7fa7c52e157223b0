/*
 * Turns a dash style into alternating drawn and blank lengths, beginning with a drawn one.
 */
#include "chart/drawing.h"

namespace vantiro::cli {

std::vector<double> DashPattern(Tdash dash) {
  switch (dash) {
    case Tdash::kDashed:
      return {7.0, 4.0};
    case Tdash::kDotted:
      return {2.0, 3.0};
    case Tdash::kSolid:
      break;
  }
  return {};
}

}  // namespace vantiro::cli
