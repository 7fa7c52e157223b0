/*
 * Flattens reported sessions into a table: one header row, then a row per condition of each
 * session's analysis, so a session without conditions adds no row. The session's own cells are
 * repeated on its rows. Header text from the record goes through Cp1252ToUtf8 first, and figures
 * that are missing become empty cells, which keeps the later columns in place.
 */
#include "report/summary_csv.h"

#include <string>

#include "report/figure_text.h"
#include "text/cp1252.h"

namespace vantiro::cli {
namespace {

// The order here must match the calls in WriteSummaryCsv one for one: a column added or moved in
// one place puts values under the wrong names unless the other follows.
constexpr std::string_view kColumns =
    "arquivo,sessao,participante,idade,idade_anos,experimentador,data,hora,data_iso,hora_iso,"
    "protocolo,condicao,"
    "tentativas,tentativas_livres,tentativas_forcadas,escolhas_ajustavel,fracao_ajustavel,af1,af2,"
    "indiferenca_s,indiferenca_min_s,indiferenca_max_s,tentativas_na_media,estabilizou,k,k_min,"
    "k_max,k_situacao,acertos,pontos_a,pontos_b,"
    "mediana_tempo_escolha_ms,mediana_tempo_resposta_ms";

void Optional(SheetWriter& csv, const std::optional<std::int32_t>& value) {
  if (value) {
    csv.Field(*value);
  } else {
    csv.Empty();
  }
}

void Optional(SheetWriter& csv, const std::optional<double>& value, int decimals) {
  csv.Number(value ? CsvDecimal(*value, decimals) : std::string());
}

}  // namespace

void WriteSummaryCsv(SheetWriter& csv, const std::vector<Treportedsession>& sessions) {
  csv.Names(kColumns);
  csv.EndRow();
  for (const Treportedsession& s : sessions) {
    const Tsessionanalysis& a = s.analysis;
    const Tsessionheader& h = a.header;
    for (const Tconditionanalysis& c : a.conditions) {
      csv.TextField(s.record);
      csv.Field(a.index);
      csv.TextField(Cp1252ToUtf8(h.participant));
      csv.TextField(Cp1252ToUtf8(h.age));
      Optional(csv, AgeInYears(h.age), 6);
      csv.TextField(Cp1252ToUtf8(h.experimenter));
      csv.TextField(Cp1252ToUtf8(h.date));
      csv.TextField(Cp1252ToUtf8(h.time));
      csv.Date(h.isoDate);
      csv.Time(h.isoTime);
      csv.TextField(Cp1252ToUtf8(h.protocol));
      csv.Field(c.index);
      csv.Field(c.trials);
      Optional(csv, c.freeTrials);
      Optional(csv, c.forcedTrials);
      Optional(csv, c.freeAdjustable);
      // Zero free trials give an empty cell instead of a division by zero; 3 adjustable choices in
      // 8 free trials give 0.375.
      Optional(csv,
               c.freeTrials && *c.freeTrials > 0
                   ? std::optional<double>(static_cast<double>(*c.freeAdjustable) / *c.freeTrials)
                   : std::nullopt,
               4);
      Optional(csv, c.af1);
      Optional(csv, c.af2);
      // The bounds and the settled word are written only beside a point; the averaged count needs
      // just the indifference result itself.
      const bool point = c.indifference && c.indifference->point;
      Optional(csv, point ? c.indifference->point : std::nullopt, 4);
      Optional(csv, point ? c.indifference->low : std::nullopt, 4);
      Optional(csv, point ? c.indifference->high : std::nullopt, 4);
      Optional(csv, c.indifference ? std::optional<std::int32_t>(c.indifference->averaged)
                                   : std::nullopt);
      csv.Field(point ? (c.indifference->settled ? "sim" : "nao") : "");
      const bool fitted = point && c.rate && c.rate->kind == Tdiscountrate::Kind::kFitted;
      // An unfitted rate is replaced by a default one so that RateDecimals, whose argument is
      // evaluated either way, has an object to read.
      const Tdiscountrate rate = fitted ? *c.rate : Tdiscountrate{};
      Optional(csv, fitted ? rate.k : std::nullopt, RateDecimals(rate));
      csv.Number(fitted && rate.kLow ? CsvDecimal(*rate.kLow, BoundDecimals(*rate.kLow)) : "");
      csv.Number(fitted && rate.kHigh ? CsvDecimal(*rate.kHigh, BoundDecimals(*rate.kHigh)) : "");
      csv.Field(RateWord(c));
      csv.Field(c.right);
      csv.Field(c.pointsA);
      csv.Field(c.pointsB);
      // Microseconds to milliseconds: 1234567 becomes 1234.567.
      Optional(csv, c.medianChoiceUs ? std::optional<double>(*c.medianChoiceUs / 1e3) : std::nullopt,
               3);
      Optional(csv, c.medianTaskUs ? std::optional<double>(*c.medianTaskUs / 1e3) : std::nullopt, 3);
      csv.EndRow();
    }
  }
}

}  // namespace vantiro::cli
