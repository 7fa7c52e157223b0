#include "report/figure_text.h"

#include "figures/decimal_text.h"

namespace vantiro::cli {

std::string Decimal(double value, int decimals) { return DecimalText(value, decimals, ','); }

std::string RateText(double k) { return Decimal(k, DecimalsForFigures(k, 3)); }

std::string SettlingText(const Tindifference& indifference) {
  if (!indifference.point) return {};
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
      return "nenhum k: ponto de indiferença na média de af1 e af2 ou acima (sem desconto, ou "
             "preferência pelo FIXO)";
    case Kind::kBeyondAnyRate:
      return "nenhum k: ponto de indiferença na média harmônica de af1 e af2 ou abaixo (além de "
             "qualquer k)";
    case Kind::kFitted:
      break;
  }
  std::string text = RateText(rate.k) + " por segundo";
  if (rate.uncertain) text += " (mal determinado)";
  if (!condition.indifference->settled) text += " (de um ponto que não estabilizou)";
  return text;
}

std::string RateBrief(const Tconditionanalysis& condition) {
  using Kind = Tdiscountrate::Kind;
  if (!condition.indifference || !condition.indifference->point) return "—";
  if (!condition.rate) return "nenhum: atrasos do FIXO variam";
  switch (condition.rate->kind) {
    case Kind::kEqualDelays:
      return "nenhum: af1 e af2 iguais";
    case Kind::kNoDiscounting:
      return "nenhum: sem desconto";
    case Kind::kBeyondAnyRate:
      return "nenhum: além de qualquer k";
    case Kind::kFitted:
      break;
  }
  return RateText(condition.rate->k) + (condition.rate->uncertain ? " (mal determinado)" : "");
}

std::string RateWord(const Tconditionanalysis& condition) {
  using Kind = Tdiscountrate::Kind;
  if (!condition.indifference || !condition.indifference->point) return {};
  if (!condition.rate) return "atrasos_variam";
  switch (condition.rate->kind) {
    case Kind::kEqualDelays:
      return "atrasos_iguais";
    case Kind::kNoDiscounting:
      return "sem_desconto";
    case Kind::kBeyondAnyRate:
      return "alem_de_qualquer_k";
    case Kind::kFitted:
      break;
  }
  return condition.rate->uncertain ? "mal_determinado" : "ajustado";
}

}  // namespace vantiro::cli
