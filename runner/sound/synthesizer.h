#pragma once
// The synthesiser through which the music plays, made ready before a MIDI file is opened: on
// Linux the sound library's own synthesiser with the General MIDI soundfont (soundfont.h); on
// Windows the system's own MIDI synthesiser, through the system's MIDI output.
namespace vantiro {

// On Linux fails with "Cannot open file %s", naming the soundfont's usual place, when the system
// has no soundfont; on Windows, when the system has no MIDI output, with the system's text for the
// media control interface's error of a missing MIDI device (MediaControlErrorText), or "Unknown
// error code" when the system has no text for it.
void PrepareSynthesizer();

}  // namespace vantiro
