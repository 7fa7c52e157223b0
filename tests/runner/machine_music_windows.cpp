/*
 * Asks the system whether a MIDI output exists and, if none does, turns its text for that error
 * into UTF-8 through QString.
 */
#include <QString>
#include <windows.h>
#include <mmsystem.h>

#include "machine_music.h"

namespace vantiro::testing {

std::optional<std::string> MachineMusicFailure() {
  if (::midiOutGetNumDevs() > 0) return std::nullopt;
  wchar_t text[MAXERRORLENGTH] = {};
  if (!::mciGetErrorStringW(MCIERR_SEQ_NOMIDIPRESENT, text, MAXERRORLENGTH) || text[0] == 0) {
    return "Unknown error code";
  }
  return QString::fromWCharArray(text).toStdString();
}

}  // namespace vantiro::testing
