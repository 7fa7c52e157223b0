#pragma once
// The synthesiser through which the music plays, made ready before a MIDI file is opened: on
// Linux the sound library's own synthesiser with the General MIDI soundfont (soundfont.h); on
// Windows the system's own MIDI synthesiser, which needs nothing of the program.
namespace vantiro {

// On Linux fails with "Cannot open file %s", naming the soundfont's usual place, when the system
// has no soundfont.
void PrepareSynthesizer();

}  // namespace vantiro
