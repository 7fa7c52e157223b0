#pragma once
// One protocol block as the runner uses it, fields in line order.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantiro {

struct Ttrialblock {
  bool mostrafixo = false;   // the FIXED alternative (A, left) is offered
  bool mostraaju = false;    // the ADJUSTABLE alternative (B, right) is offered
  std::int32_t af1 = 0;      // first fixed-delay option, seconds
  std::int32_t af2 = 0;      // second fixed-delay option, seconds
  std::int32_t ajubase = 0;  // base of the adjustable delay; also the length of a condition pause
  bool resetat = false;      // ajuste becomes 0 when the block is put in force
  bool encerra = false;      // a condition pause and summary come before this block's trial

  friend bool operator==(const Ttrialblock&, const Ttrialblock&) = default;
};

// Lines per block: the header line and the seven value lines.
inline constexpr std::int64_t kBlockLines = 8;
inline constexpr std::size_t kBlockValues = 7;

// How a block's header line starts: "---tentativa", then a space and the block's number as
// lusket writes it.
inline constexpr std::string_view kBlockHeaderStart = "---tentativa";

// The seven value texts of a block, in field order.
using Tblocktexts = std::array<std::string, kBlockValues>;

}  // namespace vantiro
