/*
 * Writes one file's report as lines of text: the findings first, then, for a protocol only, its
 * pauses and conditions, the place where the session stops early if it does, and a summary. The
 * counts of errors and warnings are worked out once and close the report in either case.
 * Everything comes from the finished Tcheckreport; nothing is checked here.
 */
#include "check/check_report.h"

#include <string>

#include "checker/duration_text.h"
#include "text/shown_text.h"

namespace vantiro::cli {
namespace {

// "nenhum erro", "1 erro", "2 erros".
std::string Counted(std::int64_t n, std::string_view none, std::string_view singular,
                    std::string_view plural) {
  if (n == 0) return std::string(none);
  return std::to_string(n) + " " + std::string(n == 1 ? singular : plural);
}

// Writes "<path>:<line>: " or, for line 0, "<path>: ".
void Where(std::ostream& out, const std::string& path, std::int64_t line) {
  // The path is written as it comes, so callers pass the escaped one.
  out << path;
  if (line > 0) out << ':' << line;
  out << ": ";
}

// Both ends are included: 1 and 5 give "tentativas 1 a 5", 6 and 6 give "tentativa 6".
std::string Trials(std::int64_t first, std::int64_t last) {
  if (first == last) return "tentativa " + std::to_string(first);
  return "tentativas " + std::to_string(first) + " a " + std::to_string(last);
}

}  // namespace

void WriteCheckReport(std::ostream& out, std::string_view path, const Tcheckreport& report) {
  const std::string shownPath = EscapeControls(path);

  for (const Tfinding& finding : report.findings) {
    Where(out, shownPath, finding.line);
    out << (finding.severity == Tseverity::kError ? "erro: " : "aviso: ") << finding.text << '\n';
  }

  const std::string problems = Counted(report.Errors(), "nenhum erro", "erro", "erros") + ", " +
                               Counted(report.Warnings(), "nenhum aviso", "aviso", "avisos");
  // For another kind of file the report ends here, with the findings already written and no
  // conditions, stop or duration.
  if (report.kind != Tfilekind::kProtocol) {
    out << shownPath << ": não é um protocolo: " << problems << '\n';
    return;
  }

  std::int64_t number = 0;
  for (const Tcondition& condition : report.conditions) {
    // The pause goes before the condition it leads to, keeping the session's order; a pauseLine of
    // 0 writes none.
    if (condition.pauseLine > 0) {
      Where(out, shownPath, condition.pauseLine);
      out << "pausa de " << condition.pauseSeconds << " s antes da tentativa "
          << condition.firstTrial << '\n';
    }
    out << shownPath << ": condição " << ++number << ": "
        << Trials(condition.firstTrial, condition.lastTrial) << '\n';
  }
  const Tstop& stop = report.stop;
  // A read failure at block 1 means that no trial happens; at block 4, trial 4 and those after it
  // are lost. Any kind other than the two tested here writes no line.
  if (stop.kind == Tstopkind::kReadFails) {
    Where(out, shownPath, stop.line);
    out << "o tobrin para com erro ao ler o bloco " << stop.block << "; "
        << (stop.block == 1
                ? std::string("nenhuma tentativa acontece")
                : "a tentativa " + std::to_string(stop.block) + " e as seguintes não acontecem")
        << '\n';
  } else if (stop.kind == Tstopkind::kHangs) {
    Where(out, shownPath, stop.line);
    out << "a sessão fica parada na tentativa " << stop.block
        << ": nenhuma alternativa é oferecida\n";
  }

  // The words after the duration follow the same stop kinds as above, so that a shortened
  // session's length is not taken for a complete one's.
  out << shownPath << ": " << Counted(report.fileBlocks, "nenhum bloco", "bloco", "blocos")
      << " (o tobrin executa " << report.runnerBlocks << ", o lusket conta " << report.editorBlocks
      << "), "
      << Counted(static_cast<std::int64_t>(report.conditions.size()), "nenhuma condição",
                 "condição", "condições")
      << ", duração mínima de " << DurationText(report.shortestSeconds)
      << (stop.kind == Tstopkind::kReadFails ? " até o tobrin parar"
          : stop.kind == Tstopkind::kHangs   ? " até a sessão ficar parada"
                                             : "")
      << ": " << problems << '\n';
}

}  // namespace vantiro::cli
