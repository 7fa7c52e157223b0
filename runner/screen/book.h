#pragma once
// The page area of the experiment screen: eight named pages without tabs, one shown at a time,
// and every control on them in its place, look and stacking order (a control made later lies
// above the ones made before it). Only the pictures that start something take clicks; covers
// and texts take the clicks on their own area and do nothing with them.
#include <QWidget>
#include <array>
#include <string_view>

#include "screen/picture_control.h"
#include "session/session_state.h"

class QFrame;
class QLabel;
class QStackedWidget;

namespace vantiro::runner {

inline constexpr int kPageCount = 8;

struct Tbook {
  QStackedWidget* book = nullptr;
  std::array<QWidget*, kPageCount> pages{};
  // "inst"
  Tpicture* insimage = nullptr;
  // "elo1": per alternative (A, B): picture panel, picture, points panel, its caption, the
  // points, the cover.
  QLabel* enunciado = nullptr;
  std::array<QFrame*, 2> panels{};          // pa, pb
  std::array<Tpicture*, 2> choices{};       // fundoba, fundobb
  std::array<QFrame*, 2> pointsPanels{};    // ppa, ppb
  std::array<QLabel*, 2> pointsCaptions{};  // Label1, Label2
  std::array<QLabel*, 2> points{};          // pontosA, pontosB
  std::array<QWidget*, 2> covers{};         // blockA, blockB
  // "eloA"
  Tpicture* fundoa = nullptr;
  std::array<Tpicture*, kNumbers> nump{};
  QLabel* quaisdois = nullptr;
  // "correto", "fim", "aguarde", "intercond"
  Tpicture* certopic = nullptr;
  Tpicture* fimpic = nullptr;
  QLabel* Label3 = nullptr;
  QWidget* Shape1 = nullptr;
  QLabel* Label5 = nullptr;
};

// Builds the page area inside window at the window's top-left corner, showing "elo1".
Tbook BuildBook(QWidget* window);

// The page called name, letter case aside; null when no page bears it.
QWidget* PageNamed(const Tbook& book, std::string_view name);

}  // namespace vantiro::runner
