#pragma once
// The texts of the window that follows a session, Windows-1252 bytes.
#include <string_view>

#include "session/screen.h"

namespace vantiro::runner::viewtexts {

inline constexpr std::string_view kCaption = "Acompanhamento da sess\xe3o";
inline constexpr std::string_view kParticipant = "Participante:";
inline constexpr std::string_view kStart = "In\xed" "cio:";
inline constexpr std::string_view kDuration = "Dura\xe7\xe3o:";
inline constexpr std::string_view kTrial = "Tentativa:";
inline constexpr std::string_view kOf = " de ";  // "3 de 10": trial 3 of the protocol's 10 blocks
inline constexpr std::string_view kCondition = "Condi\xe7\xe3o:";
inline constexpr std::string_view kPage = "Tela do participante:";
inline constexpr std::string_view kAdjustableNow = "Atraso ajust\xe1vel agora:";
inline constexpr std::string_view kPoints = "Pontos:";
inline constexpr std::string_view kSeconds = " s";  // after a delay: "4 s"
inline constexpr std::string_view kLastTrials = "\xdaltimas tentativas";
inline constexpr std::string_view kColumnTrial = "Tentativa";
inline constexpr std::string_view kColumnChoice = "Escolha";
inline constexpr std::string_view kColumnDelay = "Atraso";
inline constexpr std::string_view kColumnAnswer = "Resposta";
inline constexpr std::string_view kChoiceA = "A (fixo)";
inline constexpr std::string_view kChoiceB = "B (ajust\xe1vel)";
inline constexpr std::string_view kRight = "certa";
inline constexpr std::string_view kWrong = "errada";
inline constexpr std::string_view kChart = "Atraso ajust\xe1vel por tentativa";
inline constexpr std::string_view kPause = "Pausar";
inline constexpr std::string_view kContinue = "Continuar";
inline constexpr std::string_view kShowScreen = "Mostrar a tela do participante";
inline constexpr std::string_view kPaused =
    "Sess\xe3o em pausa: o tempo est\xe1 parado e os cliques do participante n\xe3o contam.";
inline constexpr std::string_view kEnded =
    "Sess\xe3o terminada. Feche a janela de configura\xe7\xe3o para salvar o registro.";
// A failure stopped the session: "Sessão parada por um erro no bloco 2, linha 12 do protocolo:
// '1O' is not a valid integer value. Feche a janela ..." (without a line when none failed).
inline constexpr std::string_view kStopped = "Sess\xe3o parada por um erro no bloco ";
inline constexpr std::string_view kStoppedLine = ", linha ";
inline constexpr std::string_view kOfProtocol = " do protocolo";
inline constexpr std::string_view kSaveByClosing =
    "Feche a janela de configura\xe7\xe3o para salvar o registro.";

// The pages the participant sees, in words.
struct Tpagewords {
  std::string_view page;  // as the core names it
  std::string_view words;
};
inline constexpr Tpagewords kPageWords[] = {
    {pages::kInst, "Instru\xe7\xf5" "es"},
    {pages::kChoice, "Escolha entre A e B"},
    {pages::kWait, "Espera (\"Aguarde para jogar\")"},
    {pages::kTask, "Jogo dos n\xfameros"},
    {pages::kBlank, "Tela branca, depois da resposta"},
    {pages::kRight, "Acerto"},
    {pages::kPause, "Pausa entre condi\xe7\xf5" "es (\"AGUARDE\")"},
    {pages::kEnd, "Fim da sess\xe3o"},
};

}  // namespace vantiro::runner::viewtexts
