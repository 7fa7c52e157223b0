#pragma once
// The windows' fonts: Arial and Arial Narrow where they are installed, else their metric
// stand-ins, sized by the height of their characters in pixels (not in points), so that a text
// takes the same room on every screen density.
#include <QFont>

namespace vantiro::gui {

enum class FontFace { kArial, kArialNarrow };

QFont PixelFont(FontFace face, int pixels, bool bold);

}  // namespace vantiro::gui
