// The system's texts for the media control interface's errors, as failures carry them.
#include <gtest/gtest.h>

#include <QString>
#include <windows.h>
#include <mmsystem.h>

#include "sound/media_control_error.h"

namespace vantiro {
namespace {

TEST(MediaControlError, IsTheSystemsTextInUtf8OrNothing) {
  for (const unsigned long code : {MCIERR_SEQ_NOMIDIPRESENT, MCIERR_FILE_NOT_FOUND,
                                   MCIERR_DEVICE_OPEN}) {
    SCOPED_TRACE(code);
    wchar_t wide[MAXERRORLENGTH] = {};
    ASSERT_TRUE(::mciGetErrorStringW(code, wide, MAXERRORLENGTH));
    const std::string text = MediaControlErrorText(code);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(QString::fromUtf8(text), QString::fromWCharArray(wide));
  }
  // A code the system has no text for.
  EXPECT_EQ(MediaControlErrorText(0xffff), "");
}

}  // namespace
}  // namespace vantiro
