#pragma once
// The setup window's layout and texts: places and sizes in pixels, in the client coordinates of
// each control's container; font sizes are character heights in pixels. Texts are Windows-1252
// bytes.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <string_view>

namespace vantiro::runner::setuplayout {

inline constexpr std::string_view kCaption = "Vantiro 2.0";
inline constexpr QSize kClient{371, 557};  // the layout's; informacoes below adds to its height
inline constexpr int kFont = 11;        // the window's font; group boxes and the start button bold
inline constexpr int kCaptionFont = 9;  // protcap and inscap, regular
inline constexpr QColor kEntryBackground{221, 237, 240};

// The background picture: a diagonal gradient, stretched over the client area.
inline constexpr QSize kBackground{320, 240};
inline constexpr QColor kBackgroundTopLeft{214, 224, 234};
inline constexpr QColor kBackgroundBottomRight{84, 110, 150};

// The title.
inline constexpr QRect kPanel1{16, 8, 337, 65};
inline constexpr QRect kLabel4{8, 16, 321, 29};
inline constexpr std::string_view kTitle = "VANTIRO 2.0";
inline constexpr int kTitleFont = 24;  // Arial Narrow, regular

// "Participante".
inline constexpr QRect kGroupBox1{16, 80, 337, 129};
inline constexpr std::string_view kGroupBox1Caption = "Participante";
// The three entries with their labels (sized to their texts) above them.
struct Entry {
  std::string_view name;
  std::string_view label;
  QPoint labelPlace;
  QRect place;
};
inline constexpr std::array<Entry, 3> kEntries = {{
    {"nome", "Nome", {16, 24}, {16, 40, 185, 22}},
    {"idade", "Idade", {216, 24}, {216, 40, 105, 22}},
    {"experimentador", "Experimentador", {16, 72}, {16, 88, 305, 22}},
}};

// "Protocolo".
inline constexpr QRect kGroupBox2{16, 216, 337, 185};
inline constexpr std::string_view kGroupBox2Caption = "Protocolo";
inline constexpr QPoint kProtcap{16, 16};
inline constexpr QRect kProtocolo{16, 32, 305, 105};
inline constexpr QRect kButton1{16, 144, 305, 25};

// "Instruções".
inline constexpr QRect kGroupBox3{16, 408, 337, 73};
inline constexpr std::string_view kGroupBox3Caption = "Instru\xe7\xf5" "es";
inline constexpr QPoint kInscap{16, 16};
inline constexpr QRect kButton4{16, 32, 305, 25};

inline constexpr QRect kMostrarcontador{16, 488, 337, 17};
inline constexpr std::string_view kMostrarcontadorCaption = "Mostrar contador de pontos";
inline constexpr QRect kButton3{16, 520, 337, 25};
inline constexpr std::string_view kButton3Caption = "COME\xc7" "AR SESS\xc3O";

// Below the start button, across the window: where the records go and the screens with their
// numbers for --tela, in the file captions' font; the window grows to hold it.
inline constexpr QPoint kInformacoes{16, 553};
inline constexpr int kInformacoesWidth = 337;
inline constexpr int kInformacoesBottom = 8;  // below it, to the window's edge
inline constexpr std::string_view kRecordsFolder = "Registros salvos em: ";
inline constexpr std::string_view kScreensHead = "Telas (o n\xFAmero \xE9 o de tobrin --tela N):";

// Asked at a start when the experiment would cover this window's screen (--tela) while another
// is free; %1 is the screen's number.
inline constexpr std::string_view kSameScreen =
    "A tela do experimento (tela %1) \xE9 a tela onde est\xE1 esta janela: ao come\xE7" "ar, ela "
    "cobre esta janela, e a outra tela fica vazia. Leve esta janela para a outra tela antes de "
    "come\xE7" "ar.";

inline constexpr std::string_view kOpenCaption = "Abrir...";
inline constexpr std::string_view kNoFile = "Nenhum arquivo aberto.";
inline constexpr std::string_view kWarning = "Carregue arquivos de protocolo e instru\xe7\xf5" "es.";

// The open dialogs' filters, and the folder the protocol dialog opens in, beside the program.
inline constexpr std::string_view kProtocolFilter = "*.txt";
inline constexpr std::string_view kInstructionsFilter = "*.jpg";
inline constexpr std::string_view kProtocolFolder = "protocolos";

}  // namespace vantiro::runner::setuplayout
