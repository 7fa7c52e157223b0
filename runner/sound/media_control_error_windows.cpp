/*
 * Has Windows write the error's text into a fixed wide buffer, then converts it; an unknown code
 * gives an empty string.
 */
#include "sound/media_control_error.h"

#include <windows.h>
#include <mmsystem.h>

#include <iterator>

#include "files/wide_names.h"

namespace vantiro {

std::string MediaControlErrorText(unsigned long code) {
  wchar_t text[MAXERRORLENGTH] = {};
  if (!::mciGetErrorStringW(code, text, static_cast<UINT>(std::size(text)))) return {};
  return Utf8Name(text);
}

}  // namespace vantiro
