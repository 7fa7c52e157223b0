#pragma once
// When a press happened, on the monotonic clock. The window system stamps each press with its own
// clock; on X that is the server's time in whole milliseconds, which on Linux is the monotonic
// clock's milliseconds cut to 32 bits (so it wraps every 49.7 days); on Windows the message's
// time, the system's tick count in milliseconds, whose age at reception gives the press's time
// (press_time_windows.cpp). A stamp is taken as the server's only when it lies a little before
// the moment the program received the press, as it must when the server runs on this machine;
// otherwise (another platform, a server elsewhere) the press's time is the moment it was received.
#include <cstdint>
#include <string_view>

namespace vantiro::runner {

// The longest a press may wait in the program's queue for its stamp to count as the server's.
inline constexpr std::int64_t kLongestInputWaitMs = 2000;

struct Tpresstime {
  std::int64_t ns = 0;             // on the monotonic clock
  bool fromWindowSystem = false;  // the window system's stamp; false: the time it was received
};

// The window system's stamp of the input event being handled, in milliseconds, from the event's
// timestamp as Qt gives it: on X that timestamp is the server's own stamp; on Windows Qt gives its
// own clock's time since the program started, and the stamp is the message's time
// (GetMessageTime, the tick count), which the handlers of Qt's Windows platform run within (on
// another platform of Qt, the event's timestamp).
std::uint64_t InputStamp(std::uint64_t eventTimestamp);

// stampMs is the event's stamp (InputStamp), receivedNs the monotonic time at which the program
// received the event.
Tpresstime PressTime(std::uint64_t stampMs, std::int64_t receivedNs);

// The timing file's fonte of a time the window system stamped: "x11" for the X server's,
// "windows" for a message's.
std::string_view WindowSystemSource();

// The monotonic clock, in nanoseconds (press_time.cpp, for every platform).
std::int64_t MonotonicNs();

}  // namespace vantiro::runner
