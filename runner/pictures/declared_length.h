#pragma once
// Whether a bitmap or icon file holds every byte its own headers declare. The decoders give a
// picture cut short as far as it goes, grey or blank beyond; the loader refuses it instead.
#include <string_view>

namespace vantiro {

// A Windows bitmap ("BM" file) whose pixel data ends before the end its header declares (rows of
// uncompressed pixels, or the size of compressed data), or whose headers are cut.
bool BitmapCutShort(std::string_view bytes);

// An icon file whose directory, or one of the pictures it lists, ends before the file does.
bool IconCutShort(std::string_view bytes);

}  // namespace vantiro
