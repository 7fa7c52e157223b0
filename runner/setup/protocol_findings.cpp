/*
 * Runs the protocol checker on the protocol's bytes, words its findings as a question, and lets
 * the answer decide whether the session starts. No box appears when ProtocolFindingsText returns
 * nothing.
 */
#include "setup/protocol_findings.h"

#include <QString>

#include "checker/protocol_check.h"
#include "gui/question_box.h"

namespace vantiro::runner {

std::optional<std::string> ProtocolFindingsText(std::string_view protocolBytes) {
  const Tcheckreport report = CheckProtocol(protocolBytes);
  if (report.findings.empty()) return std::nullopt;
  std::string text = "O protocolo tem problemas que podem parar ou mudar a sessão:";
  std::size_t listed = 0;
  for (const Tfinding& finding : report.findings) {
    if (listed == kListedFindings) break;
    text += '\n';
    // A finding without a positive line number is listed without the "linha" prefix.
    if (finding.line > 0) text += "linha " + std::to_string(finding.line) + ": ";
    text += finding.severity == Tseverity::kError ? "erro: " : "aviso: ";
    text += finding.text;
    ++listed;
  }
  // With 12 findings, ten are listed and the last line says "… e mais 2."; with exactly ten it is
  // left out.
  if (report.findings.size() > listed) {
    text += "\n… e mais " + std::to_string(report.findings.size() - listed) + ".";
  }
  return text;
}

bool ProtocolGoesAhead(QWidget* parent, std::string_view protocolBytes) {
  const std::optional<std::string> text = ProtocolFindingsText(protocolBytes);
  if (!text) return true;
  const auto utf8 = [](std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  };
  return gui::AskToGoOn(parent, {utf8(*text), utf8(kGoBackCaption), utf8(kStartAnywayCaption)});
}

}  // namespace vantiro::runner
