#pragma once
// The experiment screen's layout and texts: places and sizes in pixels, page coordinates (from
// the page area's top-left corner) unless a control lies inside a panel; font sizes are
// character heights in pixels. Texts are Windows-1252 bytes.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <string_view>

#include "session/session_state.h"

namespace vantiro::runner::layout {

// The white page area, centred once on the screen.
inline constexpr QSize kPageArea{784, 561};

// Page "elo1": the choice.
inline constexpr QRect kEnunciado{40, 112, 705, 89};
inline constexpr std::string_view kEnunciadoText = "Escolha uma op\xe7\xe3o";
inline constexpr int kEnunciadoFont = 43;

// One alternative of the choice page: its picture panel, the picture inside it, the points
// panel, the cover's place after creation and its stored place before.
struct Alternative {
  QRect panel;
  QRect pointsPanel;
  QPoint cover;
  QPoint coverStored;
};
inline constexpr std::array<Alternative, 2> kAlternatives = {{
    {{128, 288, 177, 145}, {128, 464, 177, 73}, {104, 280}, {24, 8}},
    {{480, 288, 177, 145}, {480, 464, 177, 73}, {456, 280}, {520, 16}},
}};
inline constexpr int kPanelBevel = 2;
inline constexpr int kPointsPanelBevel = 1;
// The picture fills its panel inside the bevel.
inline constexpr QRect kAlternativePicture{2, 2, 173, 141};
inline constexpr QSize kCover{225, 265};
// Inside a points panel: the caption, sized to its text, and the points.
inline constexpr QPoint kPointsCaption{8, 8};
inline constexpr std::string_view kPointsCaptionText = "Pontos obtidos:";
inline constexpr int kPointsCaptionFont = 16;
inline constexpr QRect kPoints{8, 32, 161, 32};
inline constexpr int kPointsFont = 27;

// Page "eloA": the number task.
inline constexpr QSize kNumberBeforeLoad{102, 102};
inline constexpr QRect kQuaisdois{16, 32, 753, 32};
inline constexpr std::string_view kQuaisdoisText = "Quais dois n\xfameros somados resultam em 0?";
inline constexpr int kQuaisdoisFont = 27;

// Page "aguarde": waiting.
inline constexpr QRect kAguarde{8, 208, 769, 96};
inline constexpr std::string_view kAguardeText = "Aguarde para jogar";
inline constexpr int kAguardeFont = 64;

// Page "intercond": the condition pause.
inline constexpr QColor kPauseColour{228, 133, 148};
inline constexpr QRect kPauseText{8, 184, 761, 241};
inline constexpr std::string_view kPauseTextText = "AGUARDE";
inline constexpr int kPauseTextFont = 48;

}  // namespace vantiro::runner::layout
