#pragma once
// The fonts a program folder brings with it: every TrueType file of its "fonts" folder, beside the
// program, is made available to the pictures it paints. The Windows program folder holds the
// charts' Liberation Sans there, since Qt's painter on the offscreen platform sees no font of the
// system on Windows; on Linux the system's fonts serve and the folder does not exist.
namespace vantiro::cli {

// Needs the application object; does nothing when the folder is missing or holds no font.
void AddProgramFonts();

}  // namespace vantiro::cli
