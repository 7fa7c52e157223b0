#pragma once
// The editor window's layout and texts: places and sizes in pixels at 96 pixels per inch (the
// platform scales them with the screen's pixel density), relative to each control's container.
#include <QRect>
#include <array>
#include <string_view>

#include "protocol/trial_block.h"

namespace vantiro::editor::layout {

inline constexpr std::string_view kCaption = "Criador de protocolos - Vantiro 2.0";
// The outer frame on the screen, title bar and borders included.
inline constexpr QRect kFrame{443, 341, 578, 526};

inline constexpr int kFontPoints = 12;
// The window and every control that names no font of its own; the buttons.
inline constexpr std::array<std::string_view, 2> kWindowFont = {"Arial Narrow", "Liberation Sans Narrow"};
inline constexpr std::array<std::string_view, 2> kButtonFont = {"Arial", "Liberation Sans"};

// Controls placed on the window itself.
inline constexpr QRect kProtmemo{288, 96, 257, 265};
inline constexpr QRect kGroupBox1{8, 8, 273, 465};
inline constexpr QRect kTtext{288, 16, 257, 28};
inline constexpr QRect kButton2{288, 48, 257, 33};
inline constexpr QRect kButton3{288, 400, 257, 33};
inline constexpr QRect kButton4{288, 440, 257, 33};
// The count label: left, top and height; its width follows its text.
inline constexpr QRect kNumerot{480, 368, 66, 20};

inline constexpr std::string_view kGroupBox1Caption = "GroupBox1";
inline constexpr std::string_view kTtextInitial = "1";
inline constexpr std::string_view kButton2Caption = "Recuperar tentativa";
inline constexpr std::string_view kButton3Caption = "Carregar protocolo...";
inline constexpr std::string_view kButton4Caption = "Salvar protocolo como...";
inline constexpr std::string_view kCountSuffix = " tentativas";

// Labels inside GroupBox1, Label1 to Label6.
struct LabelPlace {
  QRect place;
  std::string_view caption;
};
inline constexpr std::array<LabelPlace, 6> kLabels = {{
    {{16, 32, 140, 20}, "Mostrar alternativa FIXO"},
    {{16, 96, 186, 20}, "Mostrar alternativa AJUSTAVEL"},
    {{16, 160, 133, 20}, "Opções de atraso fixo"},
    {{16, 224, 181, 20}, "Valor base de atraso ajustável"},
    {{16, 288, 234, 20}, "Reiniciar atraso ajustável nesta tantativa"},
    {{16, 352, 224, 20}, "Encerrar condição após esta tentativa"},
}};

// The hint on "Encerrar condição após esta tentativa" (Label6 and encerra): the pause and the
// condition's summary come before the trial so marked, not after it.
inline constexpr std::string_view kEncerraHint =
    "A pausa e o resumo da condição vêm antes da tentativa que tem esta marca.";

// The seven value fields inside GroupBox1, in field order, which is also their tab order.
enum class FieldKind { kCombo, kEdit };
struct FieldPlace {
  std::string_view name;
  FieldKind kind;
  QRect place;
  std::string_view initial;
};
inline constexpr std::array<FieldPlace, kBlockValues> kFields = {{
    {"mostrafixo", FieldKind::kCombo, {16, 56, 241, 28}, "sim"},
    {"mostraaju", FieldKind::kCombo, {16, 120, 241, 28}, "sim"},
    {"af1", FieldKind::kEdit, {16, 184, 113, 28}, "5"},
    {"af2", FieldKind::kEdit, {144, 184, 113, 28}, "5"},
    {"ajubase", FieldKind::kEdit, {16, 248, 241, 28}, "10"},
    {"resetat", FieldKind::kCombo, {16, 312, 241, 28}, "nao"},
    {"encerra", FieldKind::kCombo, {16, 376, 241, 28}, "nao"},
}};
// What the combo boxes offer, and the height of an item in their lists.
inline constexpr std::array<std::string_view, 2> kComboItems = {"sim", "nao"};
inline constexpr int kComboItemHeight = 20;

inline constexpr QRect kButton1{16, 416, 241, 33};
inline constexpr std::string_view kButton1Caption = "ADICIONAR";

// The file dialogs' filter.
inline constexpr std::string_view kFileFilter = "*.txt";

}  // namespace vantiro::editor::layout
