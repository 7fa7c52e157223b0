// On Windows a press's stamp is its message's time (GetMessageTime): the system's tick count in
// milliseconds, cut to 32 bits. Its age is the tick count at reception less the stamp.
#include "screen_timing/press_time.h"

#include <windows.h>

#include <QGuiApplication>

#include "timing_file/timing_log.h"

namespace vantiro::runner {

std::uint64_t InputStamp(std::uint64_t eventTimestamp) {
  // Only Qt's Windows platform hands on input within its message's handling; another (the
  // offscreen one of the tests) makes events of its own, which no message stamped.
  if (QGuiApplication::platformName() != QLatin1String("windows")) return eventTimestamp;
  // The tick count's 32 bits, which the message's time (a LONG) holds.
  return static_cast<DWORD>(::GetMessageTime());
}

Tpresstime PressTime(std::uint64_t stampMs, std::int64_t receivedNs) {
  constexpr std::int64_t kNsPerMs = 1'000'000;
  if (stampMs > UINT32_MAX || receivedNs < 0) return {receivedNs, false};
  // How long before the reception the stamp lies, counted on the 32-bit tick count so that a wrap
  // between the press and its reception costs nothing.
  const std::uint32_t before =
      static_cast<std::uint32_t>(::GetTickCount()) - static_cast<std::uint32_t>(stampMs);
  if (before > kLongestInputWaitMs || static_cast<std::int64_t>(before) * kNsPerMs > receivedNs) {
    return {receivedNs, false};
  }
  return {receivedNs - static_cast<std::int64_t>(before) * kNsPerMs, true};
}

std::string_view WindowSystemSource() { return timingsources::kWindowsMessage; }

}  // namespace vantiro::runner
