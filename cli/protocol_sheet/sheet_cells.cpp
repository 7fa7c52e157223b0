/*
 * Names columns in letters, last letter first: index 27 gives B, then A in front, so AB.
 */
#include "protocol_sheet/sheet_cells.h"

namespace vantiro::cli {

std::string ColumnLetters(std::size_t index) {
  std::string letters;
  for (std::size_t n = index + 1; n > 0; n = (n - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return letters;
}

}  // namespace vantiro::cli
