#pragma once
// What the start button tells the experimenter before a session starts on a protocol in which the
// protocol checker finds errors or warnings: the text of the box that asks whether to go back or
// start all the same, in UTF-8.
//
//   O protocolo tem problemas que podem parar ou mudar a sessão:
//   linha 20: erro: bloco 3, af1: "1O" não é um número inteiro; ...
//   linha 31: aviso: bloco 4, encerra: "Sim" não é "sim" nem "nao"; ...
//   … e mais 2.
//
// Each finding names its line and, in its text, its block, as vantiro check does; at most
// kListedFindings are listed.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace vantiro::runner {

inline constexpr std::size_t kListedFindings = 10;
inline constexpr std::string_view kGoBackCaption = "Voltar";
inline constexpr std::string_view kStartAnywayCaption = "Começar assim mesmo";

// Nothing when the checker finds neither an error nor a warning in the protocol's bytes.
std::optional<std::string> ProtocolFindingsText(std::string_view protocolBytes);

// True when the session may start on the protocol: the checker finds nothing in it, or the
// experimenter, asked in the box, chose to start all the same.
bool ProtocolGoesAhead(QWidget* parent, std::string_view protocolBytes);

}  // namespace vantiro::runner
