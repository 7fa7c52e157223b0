#pragma once
// Whether a bitmap file holds every byte its own headers declare. Qt's bitmap decoder gives a
// picture cut short as far as it goes, blank beyond; the loader refuses it instead. (Qt's icon
// decoder refuses an icon cut short by itself.)
#include <string_view>

namespace vantiro {

// A Windows bitmap ("BM" file) whose pixel data ends before the end its header declares (rows of
// uncompressed pixels, or the size of compressed data), or whose headers are cut.
bool BitmapCutShort(std::string_view bytes);

}  // namespace vantiro
