#pragma once
// Files named in another letter case than their name on disk. Media sets and protocols made on a
// system that finds files regardless of letter case may name "fundoa.jpg" for a file written
// "FundoA.JPG"; here, where case counts, such a name is resolved to the one file it stands for.
#include <string>
#include <string_view>

namespace vantiro {

// path itself when something of that name exists (or the name is one of several that match; on
// Windows, where a name in any case finds the file, when the name is spelled as on disk);
// otherwise the path of the one entry of the same folder whose name is the same regardless of
// letter case; otherwise path itself, so that opening it fails naming what was asked for. Only
// the last part of the path is looked up. Letter case covers the letters of Windows-1252 (the
// ASCII letters, the accented Latin letters, Š, Œ, Ž and Ÿ), in names spelled in UTF-8.
std::string ResolveLetterCase(const std::string& path);

// Whether two file names (UTF-8) are the same regardless of letter case.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace vantiro
