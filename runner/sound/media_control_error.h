#pragma once
// The system's own words for an error of its media control interface, on Windows: the texts of
// failures are UTF-8, so the system's UTF-16 text is converted. Windows only.
#include <string>

namespace vantiro {

// The system's text for a media-control error code, in UTF-8; empty when the system has none.
std::string MediaControlErrorText(unsigned long code);

}  // namespace vantiro
