/*
 * Writes the pooled rows as CSV, a header row first and then one line per row, turning the
 * Windows-1252 texts into UTF-8. A missing figure becomes an empty cell, so the columns stay
 * aligned.
 */
#include "report/pooled_csv.h"

#include <string>

#include "report/figure_text.h"
#include "text/cp1252.h"

namespace vantiro::cli {
namespace {

// The 22 names stand in the order in which WritePooledCsv writes its cells; a column added or
// moved here must be added or moved there too.
constexpr std::string_view kColumns =
    "participante,protocolo,condicao,idade,idade_anos,sessoes,sessoes_na_media,"
    "sessoes_estabilizadas,af1,af2,indiferenca_s,indiferenca_min_s,indiferenca_max_s,"
    "desvio_padrao_sessoes_s,media_anteriores_s,medias_dentro,sem_novo_extremo,estabilizou,k,k_min,"
    "k_max,k_situacao";

std::string Number(const std::optional<double>& value, int decimals) {
  return value ? CsvDecimal(*value, decimals) : std::string();
}

std::string Number(const std::optional<std::int32_t>& value) {
  return value ? std::to_string(*value) : std::string();
}

}  // namespace

void WritePooledCsv(Tcsvwriter& csv, const std::vector<Tpooledrow>& rows) {
  csv.Fields(kColumns);
  csv.EndRow();
  for (const Tpooledrow& row : rows) {
    const Tpooledpoint& p = row.pooled;
    const bool point = p.point.has_value();
    csv.TextField(Cp1252ToUtf8(row.participant));
    csv.TextField(Cp1252ToUtf8(row.protocol));
    csv.Field(row.condition);
    csv.TextField(Cp1252ToUtf8(row.age));
    csv.Fields(Number(row.ageYears, 6));
    csv.Field(p.sessions);
    csv.Field(p.averaged);
    csv.Field(row.settledInWindow);
    csv.Fields(Number(row.af1));
    csv.Fields(Number(row.af2));
    csv.Fields(Number(p.point, 4));
    csv.Fields(Number(p.low, 4));
    csv.Fields(Number(p.high, 4));
    csv.Fields(Number(p.spread, 4));
    csv.Fields(Number(p.earlier, 4));
    // The two partial criteria stay empty until there are enough sessions to judge. The overall
    // verdict below needs only a point, so with too few sessions it can be filled while these are
    // blank.
    csv.Fields(p.enough ? (p.steady ? "sim" : "nao") : "");
    csv.Fields(p.enough ? (p.inRange ? "sim" : "nao") : "");
    csv.Fields(point ? (p.stable ? "sim" : "nao") : "");
    // k and its bounds are written only for a fitted rate; k_situacao is filled in either case. A
    // bound that is open leaves its own cell empty.
    const bool fitted = point && row.rate && row.rate->kind == Tdiscountrate::Kind::kFitted;
    const Tdiscountrate rate = fitted ? *row.rate : Tdiscountrate{};
    csv.Fields(fitted ? Number(rate.k, RateDecimals(rate)) : "");
    csv.Fields(fitted && rate.kLow ? Number(rate.kLow, BoundDecimals(*rate.kLow)) : "");
    csv.Fields(fitted && rate.kHigh ? Number(rate.kHigh, BoundDecimals(*rate.kHigh)) : "");
    csv.Field(RateWord(point, row.rate, p.stable));
    csv.EndRow();
  }
}

}  // namespace vantiro::cli
