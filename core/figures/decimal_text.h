#pragma once
// Numbers written for people and for tables, rounded in one way everywhere: half away from zero
// on the number's decimal value, the shortest decimal that reads back as the same double. So
// 2.25 gives 2.3 and 1.75 gives 1.8 (whatever the nearest binary double lies on), and -2.25
// gives -2.3. Written without the C locale.
#include <string>

namespace vantiro {

// value with exactly decimals digits after the point (decimals >= 0), the point as given ("8,3"
// with ','); a value that rounds to zero is "0" or "0,0", never with a minus sign.
std::string DecimalText(double value, int decimals, char point);

// The same with trailing zeros after the point left out, and the point with them ("0.4", "17").
std::string ShortDecimalText(double value, int decimals, char point);

// The decimals that give value (> 0) figures significant figures once rounded ("0,0523", "1,24",
// "12,3", and "1240" with no decimal for 1236): 0 for a value of 0 or below.
int DecimalsForFigures(double value, int figures);

}  // namespace vantiro
