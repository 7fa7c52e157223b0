#include "screen_timing/press_time.h"

#include "timing_file/timing_log.h"

namespace vantiro::runner {

std::uint64_t InputStamp(std::uint64_t eventTimestamp) { return eventTimestamp; }

Tpresstime PressTime(std::uint64_t stampMs, std::int64_t receivedNs) {
  constexpr std::int64_t kNsPerMs = 1'000'000;
  if (stampMs > UINT32_MAX || receivedNs < 0) return {receivedNs, false};
  const std::int64_t receivedMs = receivedNs / kNsPerMs;
  // How long before the reception the stamp lies, counted on the 32-bit clock so that a wrap
  // between the press and its reception costs nothing.
  const std::uint32_t before =
      static_cast<std::uint32_t>(receivedMs) - static_cast<std::uint32_t>(stampMs);
  if (before > kLongestInputWaitMs || before > receivedMs) return {receivedNs, false};
  return {(receivedMs - static_cast<std::int64_t>(before)) * kNsPerMs, true};
}

std::string_view WindowSystemSource() { return timingsources::kX11; }

}  // namespace vantiro::runner
