#pragma once
// Whether this machine can open the music at all, told from the system itself rather than from
// the music: Linux has the soundfont the suite installs; Windows needs a MIDI output, which Wine
// without a sequencer device lacks.
#include <optional>
#include <string>

namespace vantiro::testing {

// What opening any MIDI file fails with on this machine (UTF-8, as failures carry it): nothing
// where the music opens, or on Windows without a MIDI output the system's text for a missing MIDI
// device ("Unknown error code" where the system has none).
std::optional<std::string> MachineMusicFailure();

}  // namespace vantiro::testing
