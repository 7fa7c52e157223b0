#pragma once
// How the report writes its figures in Portuguese (decimal comma) and in its CSV files (decimal
// point), and the words it says about the settling of a titration and about the discount rate.
#include <optional>
#include <string>

#include "analysis/discount_rate.h"
#include "analysis/session_analysis.h"

namespace vantiro::cli {

// value with decimals decimals and a decimal comma ("8,3"), rounded as every figure is
// (figures/decimal_text.h).
std::string Decimal(double value, int decimals);

// value as R and pandas read it, for the CSV files: a decimal point, no more digits than it
// needs, rounded as every figure is ("0.4", "17").
std::string CsvDecimal(double value, int decimals);

// The decimals a fitted k is written with: down to the place of its interval's width (0.05 in an
// interval from 0.035 to 0.072), at least one significant figure, one only when the interval is
// open at an end.
int RateDecimals(const Tdiscountrate& rate);

// The decimals an end of k's interval is written with: two significant figures.
int BoundDecimals(double k);

// "estabilizou", "não estabilizou" or "não estabilizou (poucas tentativas livres)"; empty
// without a point.
std::string SettlingText(const Tindifference& indifference);

// What the report says of k: the rate and its interval, with their caveats, or why no k fits.
std::string RateSummary(const Tconditionanalysis& condition);

// The same, short, for the summary table: the rate and its interval, with "(mal determinado)",
// or "nenhum: WHY".
std::string RateBrief(const Tconditionanalysis& condition);
// The same of any point: point tells whether there is one, rate is its k when its fixed waits
// gave one.
std::string RateBrief(bool point, const std::optional<Tdiscountrate>& rate);

// The same as a word for the summary file: "ajustado", "mal_determinado", "nao_estabilizou" (a k
// from a point that did not settle), "sem_desconto", "alem_de_qualquer_k", "atrasos_iguais",
// "atrasos_variam", or empty without a point.
std::string RateWord(const Tconditionanalysis& condition);
// The same of any point; settled: whether the point settled (or was stable across sessions).
std::string RateWord(bool point, const std::optional<Tdiscountrate>& rate, bool settled);

}  // namespace vantiro::cli
