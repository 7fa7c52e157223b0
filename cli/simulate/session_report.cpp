/*
 * Prints a simulated session as an aligned text table, a row per trial, then its length. Heads and
 * trial cells pass through the same padding with the same widths, so the columns line up, and a
 * session that stopped early still gets its rows, with a note after the length.
 */
#include "simulate/session_report.h"

#include <string>

namespace vantiro::cli {
namespace {

// Characters, not bytes, of a UTF-8 text.
std::size_t Width(const std::string& text) {
  // Continuation bytes, 10xxxxxx, are skipped: "AJUSTÁVEL" is 10 bytes but counts 9.
  std::size_t n = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

void Cell(std::ostream& out, const std::string& text, std::size_t width, bool right) {
  // The sizes are unsigned, so text wider than its column must get 0 here; the subtraction would
  // wrap to a huge pad.
  const std::size_t pad = width > Width(text) ? width - Width(text) : 0;
  if (right) out << std::string(pad, ' ');
  out << text;
  if (!right) out << std::string(pad, ' ');
}

// Seconds from milliseconds with a decimal comma, without trailing zeros: 312000 gives "312",
// 312050 gives "312,05".
std::string Seconds(std::int64_t ms) {
  std::string text = std::to_string(ms / 1000);
  std::int64_t rest = ms % 1000;
  if (rest != 0) {
    // Adding 1000 keeps the leading zeros: 50 gives "1050", then "050", then "05" once trimmed. A
    // nonzero rest leaves a digit where the trimming stops.
    std::string fraction = std::to_string(1000 + rest).substr(1);
    while (fraction.back() == '0') fraction.pop_back();
    text += "," + fraction;
  }
  return text;
}

}  // namespace

void WriteSessionReport(const Tsessionoutcome& outcome, std::int64_t lengthMs, std::ostream& out) {
  static const std::string kHeads[] = {"tentativa", "escolha", "atraso", "resultado",
                                       "atraso ajustável"};
  static constexpr std::size_t kWidths[] = {9, 9, 8, 9, 16};
  static constexpr bool kRight[] = {true, false, true, false, true};
  for (std::size_t c = 0; c < 5; ++c) {
    if (c > 0) out << "  ";
    Cell(out, kHeads[c], kWidths[c], kRight[c]);
  }
  out << "\n";
  for (const Ttrialreport& trial : outcome.trials) {
    const std::string cells[] = {std::to_string(trial.trialno),
                                 trial.choice == 1 ? "FIXO" : "AJUSTÁVEL",
                                 std::to_string(trial.delay), trial.right ? "correto" : "errado",
                                 std::to_string(trial.adjustableAfter)};
    for (std::size_t c = 0; c < 5; ++c) {
      if (c > 0) out << "  ";
      Cell(out, cells[c], kWidths[c], kRight[c]);
    }
    out << "\n";
  }
  out << "Duração da sessão: " << Seconds(lengthMs) << " s";
  if (outcome.kind != Tsessionoutcome::Kind::kEnded) out << " (a sessão não chegou ao fim)";
  out << "\n";
}

}  // namespace vantiro::cli
