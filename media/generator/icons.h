#pragma once
// The programs' icons for the desktop's menus, drawn once as shapes on a 256 × 256 square and
// written as SVG and as PNG at the sizes the desktop's icon theme uses. tobrin's: the two
// alternatives side by side, the meadow and the sea, over a clock; lusket's: a protocol sheet
// with its lines and a pencil.
#include <QPainter>
#include <array>
#include <string>

namespace vantiro::media {

// The side of the square the icons are drawn on.
inline constexpr int kIconSide = 256;
// The PNG sizes written, in pixels.
inline constexpr std::array<int, 6> kIconSizes = {16, 32, 48, 64, 128, 256};

void DrawTobrinIcon(QPainter& painter);
void DrawLusketIcon(QPainter& painter);

// Writes into the folder icones, for each program P: P.svg and P-N.png for every N of
// kIconSizes.
void WriteIcons(const std::string& icones);

}  // namespace vantiro::media
