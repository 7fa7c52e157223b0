// Figures as people and tables read them: rounded half away from zero on the decimal value the
// number stands for, never on the binary double's hair above or below it.
#include "figures/decimal_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace vantiro {
namespace {

TEST(DecimalText, RoundsHalfAwayFromZeroOnTheDecimalValue) {
  struct Tcase {
    double value;
    int decimals;
    const char* text;
  };
  for (const Tcase& c : std::vector<Tcase>{
           {2.25, 1, "2,3"},        // exact in binary: a tie, away from zero
           {1.75, 1, "1,8"},
           {0.125, 2, "0,13"},
           {0.03125, 4, "0,0313"},
           {-2.25, 1, "-2,3"},
           {-1.75, 1, "-1,8"},
           {2.675, 2, "2,68"},      // 2.67499999... in binary, 2.675 as a decimal
           {1.005, 2, "1,01"},      // 1.00499999...
           {8.345, 2, "8,35"},
           {0.5, 0, "1"},
           {1.5, 0, "2"},
           {2.5, 0, "3"},
           {-0.5, 0, "-1"},
           {9.95, 1, "10,0"},       // the carry reaches a new digit
           {99.5, 0, "100"},
           {999.9996, 3, "1000,000"},
           {0.0004, 3, "0,000"},
           {0.0005, 3, "0,001"},
           {-0.0004, 3, "0,000"},   // no "-0"
           {-0.01, 1, "0,0"},
           {0.0, 2, "0,00"},
           {-0.0, 0, "0"},
           {12.0, 0, "12"},
           {12.0, 2, "12,00"},
           {1e-7, 6, "0,000000"},
           {5e-7, 6, "0,000001"},
           {123456789.5, 0, "123456790"},
           {1e21, 0, "1000000000000000000000"},
           {8.3333333333333339, 1, "8,3"},
           {0.1 + 0.2, 1, "0,3"},
           {1.0015, 3, "1,002"},
       }) {
    EXPECT_EQ(DecimalText(c.value, c.decimals, ','), c.text) << c.value << " to " << c.decimals;
  }
}

TEST(DecimalText, TheShortFormDropsTrailingZerosAndThePointWithThem) {
  struct Tcase {
    double value;
    int decimals;
    const char* text;
  };
  for (const Tcase& c : std::vector<Tcase>{{0.4, 4, "0.4"},
                                           {17.0, 4, "17"},
                                           {8.33333, 4, "8.3333"},
                                           {0.03125, 4, "0.0313"},
                                           {1001.5, 3, "1001.5"},
                                           {1.0015, 3, "1.002"},
                                           {7.0000005, 6, "7.000001"},
                                           {-0.00001, 2, "0"},
                                           {2.25, 1, "2.3"},
                                           {100.0, 2, "100"}}) {
    EXPECT_EQ(ShortDecimalText(c.value, c.decimals, '.'), c.text) << c.value;
  }
}

TEST(DecimalText, DecimalsForSignificantFigures) {
  struct Tcase {
    double value;
    int figures;
    int decimals;
    const char* text;  // with those decimals
  };
  for (const Tcase& c : std::vector<Tcase>{{0.0523, 3, 4, "0,0523"},
                                           {1.24, 3, 2, "1,24"},
                                           {12.345, 3, 1, "12,3"},
                                           {1236.0, 3, 0, "1236"},
                                           {0.09996, 3, 3, "0,100"},  // rounds up a power of ten
                                           {9.995, 3, 1, "10,0"},
                                           {0.001235, 3, 5, "0,00124"},
                                           {0.0012345, 3, 5, "0,00123"},
                                           {0.075, 6, 7, "0,0750000"},
                                           {0.0, 3, 0, "0"},
                                           {-1.0, 3, 0, "-1"}}) {
    const int decimals = DecimalsForFigures(c.value, c.figures);
    EXPECT_EQ(decimals, c.decimals) << c.value;
    EXPECT_EQ(DecimalText(c.value, decimals, ','), c.text) << c.value;
  }
}

// A decimal comma in the C locale (as Qt sets it from pt_BR.UTF-8) changes nothing.
TEST(DecimalText, TheLocaleChangesNothing) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  for (const char* name : {"pt_BR.UTF-8", "de_DE.UTF-8", "C"}) {
    if (std::setlocale(LC_ALL, name) == nullptr) continue;
    EXPECT_EQ(DecimalText(1234.25, 1, ','), "1234,3") << name;
    EXPECT_EQ(ShortDecimalText(0.5, 2, '.'), "0.5") << name;
  }
  std::setlocale(LC_ALL, before.c_str());
}

}  // namespace
}  // namespace vantiro
