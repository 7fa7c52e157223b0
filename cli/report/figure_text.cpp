/*
 * Turns the analysis of a condition into the report's Portuguese texts and the CSV files' words.
 * The texts about k share one order of tests: first whether there is a point, then whether there
 * is a rate, then the rate's kind, and only a fitted rate goes on to figures or caveats. The
 * number of decimals follows from how wide k's interval is, so that no text claims more precision
 * than the data give.
 */
#include "report/figure_text.h"

#include <cmath>

#include "figures/decimal_text.h"

namespace vantiro::cli {

std::string Decimal(double value, int decimals) { return DecimalText(value, decimals, ','); }

std::string CsvDecimal(double value, int decimals) {
  return ShortDecimalText(value, decimals, '.');
}

namespace {

// The decimal place of a number's leading digit: 2 for 0.05, 0 for 3.2, -1 for 12.
int LeadingPlace(double value) { return -static_cast<int>(std::floor(std::log10(value))); }

// The interval of k in words: "de A a B", "A ou mais", "até B" or "qualquer k".
std::string RateInterval(const Tdiscountrate& rate) {
  // Each end gets its own decimals, so 0.035 and 1.2 read "de 0,035 a 1,2".
  const auto bound = [](double k) { return Decimal(k, BoundDecimals(k)); };
  if (rate.kLow && rate.kHigh) return "de " + bound(*rate.kLow) + " a " + bound(*rate.kHigh);
  if (rate.kLow) return bound(*rate.kLow) + " ou mais";
  if (rate.kHigh) return "até " + bound(*rate.kHigh);
  return "qualquer k";
}

}  // namespace

int RateDecimals(const Tdiscountrate& rate) {
  // Zero must not reach LeadingPlace, whose logarithm would be infinite; written this way the test
  // turns NaN away too.
  if (!rate.k || !(*rate.k > 0.0)) return 0;
  int decimals = LeadingPlace(*rate.k);  // one significant figure at least
  if (rate.kLow && rate.kHigh) {
    // For k = 0.05 between 0.049 and 0.052 the width 0.003 has place 3, giving "0,050"; an
    // interval of no width gives 4 decimals, "0,0500".
    const double width = *rate.kHigh - *rate.kLow;
    // The place of the interval's width, or three significant figures for an interval of none.
    decimals = std::max(decimals, width > 0.0 ? LeadingPlace(width) : LeadingPlace(*rate.k) + 2);
  }
  // A k of 12 has place -1, which is raised to no decimals.
  return std::max(0, decimals);
}

// One place beyond the leading digit: 0.035 gets 3 decimals, 3.2 gets 1 and 12 gets 0.
int BoundDecimals(double k) { return k > 0.0 ? std::max(0, LeadingPlace(k) + 1) : 0; }

std::string SettlingText(const Tindifference& indifference) {
  if (!indifference.point) return {};
  // Tested before settled, so too few trials are named whatever settled holds.
  if (!indifference.enough) return "não estabilizou (poucas tentativas livres)";
  return indifference.settled ? "estabilizou" : "não estabilizou";
}

std::string RateSummary(const Tconditionanalysis& condition) {
  using Kind = Tdiscountrate::Kind;
  if (!condition.indifference || !condition.indifference->point) return "—";
  if (!condition.rate) return "nenhum k: os atrasos do FIXO mudam dentro da condição";
  const Tdiscountrate& rate = *condition.rate;
  switch (rate.kind) {
    case Kind::kEqualDelays:
      return "nenhum k: af1 e af2 iguais (o ponto de indiferença não diz nada sobre k)";
    case Kind::kNoDiscounting:
      return "nenhum k: o intervalo do ponto de indiferença fica na média de af1 e af2 ou acima "
             "(sem desconto, ou preferência pelo FIXO)";
    case Kind::kBeyondAnyRate:
      return "nenhum k: o intervalo do ponto de indiferença fica na média harmônica de af1 e "
             "af2 ou abaixo (além de qualquer k)";
    case Kind::kFitted:
      break;
  }
  // A fitted rate may lack a k of its own and still have an interval, which is written either way.
  std::string text = rate.k ? Decimal(*rate.k, RateDecimals(rate)) + " por segundo"
                            : std::string("nenhum k no ponto");
  text += " (intervalo: " + RateInterval(rate) + ")";
  if (rate.uncertain) text += " (mal determinado)";
  if (!condition.indifference->settled) text += " (de um ponto que não estabilizou)";
  return text;
}

std::string RateBrief(bool point, const std::optional<Tdiscountrate>& rate) {
  using Kind = Tdiscountrate::Kind;
  if (!point) return "—";
  if (!rate) return "nenhum: atrasos do FIXO variam";
  switch (rate->kind) {
    case Kind::kEqualDelays:
      return "nenhum: af1 e af2 iguais";
    case Kind::kNoDiscounting:
      return "nenhum: sem desconto";
    case Kind::kBeyondAnyRate:
      return "nenhum: além de qualquer k";
    case Kind::kFitted:
      break;
  }
  std::string text =
      rate->k ? Decimal(*rate->k, RateDecimals(*rate)) : std::string("nenhum no ponto");
  text += " (" + RateInterval(*rate) + ")";
  return text + (rate->uncertain ? " (mal determinado)" : "");
}

std::string RateBrief(const Tconditionanalysis& condition) {
  return RateBrief(condition.indifference && condition.indifference->point, condition.rate);
}

std::string RateWord(bool point, const std::optional<Tdiscountrate>& rate, bool settled) {
  using Kind = Tdiscountrate::Kind;
  if (!point) return {};
  if (!rate) return "atrasos_variam";
  switch (rate->kind) {
    case Kind::kEqualDelays:
      return "atrasos_iguais";
    case Kind::kNoDiscounting:
      return "sem_desconto";
    case Kind::kBeyondAnyRate:
      return "alem_de_qualquer_k";
    case Kind::kFitted:
      break;
  }
  // Not settling outranks an uncertain rate: a rate with both troubles gets "nao_estabilizou".
  if (!settled) return "nao_estabilizou";
  return rate->uncertain ? "mal_determinado" : "ajustado";
}

std::string RateWord(const Tconditionanalysis& condition) {
  const bool point = condition.indifference && condition.indifference->point;
  // point comes first so that indifference is not read when it is empty.
  return RateWord(point, condition.rate, point && condition.indifference->settled);
}

}  // namespace vantiro::cli
