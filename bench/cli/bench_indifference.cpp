// How true vantiro report's indifference point, its interval, its settling rule and its k are,
// on sessions that vantiro simulate runs with a hyperbolic discounter whose own indifference point
// is known. One condition of 2 forced and 60 free trials, the adjustable delay starting at the
// mean of af1 and af2, for fixed delays of 10 s, 2 and 20 s, 5 and 15 s, 10 and 30 s, at
// K = 0.02, 0.05, 0.1, 0.2, 0.5 and 1; the deterministic chooser once, the noisy one (--noise 0.5,
// 1 and 2 s) with 20 seeds each. Each session goes through simulate (its record written) and
// report (the record read back and its titration replayed with the protocol). Prints, per design
// and K, the point's bias and spread, how often its interval covers the model's point, and how
// often each verdict on k is given; then how well the settling rule, and the rules it was chosen
// among, tell the points within 1 s of the model's from the others.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/discount_rate.h"
#include "analysis/indifference.h"
#include "analysis/pooled_point.h"
#include "files/file_write.h"
#include "protocol/protocol.h"
#include "protocol/text_line_store.h"
#include "report/figure_text.h"
#include "report/report_sessions.h"
#include "simulate/simulate_command.h"
#include "temp_folder.h"

namespace {

using vantiro::cli::Tconditionanalysis;
using vantiro::cli::Tindifference;

// An entry's position in kDesigns, not its delays, is what identifies a design in the keys of
// main's cells.
struct Tdesign {
  int af1;
  int af2;
};
// The targets at the end of main pick entries 1 and 3 by index, that is 2/20 s and 10/30 s;
// reordering the list changes which designs they test.
constexpr Tdesign kDesigns[] = {{10, 10}, {2, 20}, {5, 15}, {10, 30}};
// The targets look up 0.05, 0.2 and 1.0 by exact value, so those three must stay in this list: a
// key that is not found makes an empty cell, and its share would then divide by zero.
constexpr double kRates[] = {0.02, 0.05, 0.1, 0.2, 0.5, 1.0};
// The value 0.0 is compared exactly all through main to mean the deterministic chooser, and it
// must come first: the heading of the window table puts its column before the others. The value
// 1.0 is needed by the targets.
constexpr double kNoises[] = {0.0, 0.5, 1.0, 2.0};
// Must be at least 2 × kPoolSessions, because the criterion across sessions reads that many
// outcomes of each noisy cell by index, without a check.
constexpr int kSeeds = 20;

// 2 forced trials (FIXO only, then AJUSTÁVEL only) and 60 free ones.
std::string Protocol(const Tdesign& d) {
  vantiro::TextLineStore store;
  vantiro::Tprotocol protocol(store);
  // Integer division, exact for the four designs since each sum is even: 2 and 20 give 11, 10 and
  // 30 give 20.
  const std::string base = std::to_string((d.af1 + d.af2) / 2);
  for (int i = 0; i < 62; ++i) {
    // The first flag is "nao" for i = 1 alone and the second for i = 0 alone, so from i = 2 on
    // both alternatives are offered. Blocks count from 1, hence i + 1.
    protocol.AppendBlock(i + 1, {i == 1 ? "nao" : "sim", i == 0 ? "nao" : "sim",
                                 std::to_string(d.af1), std::to_string(d.af2), base, "nao", "nao"});
  }
  return protocol.Text();
}

double ModelPoint(double k, const Tdesign& d) {
  // With equal fixed delays the point is that delay whatever k is, so the formula is needed only
  // for unequal ones.
  return d.af1 == d.af2 ? d.af1 : vantiro::cli::IndifferenceOfRate(k, d.af1, d.af2);
}

// One session's figures as the report gives them.
struct Toutcome {
  // Signed: positive when the report's point is longer than the model's. The bias is the mean of
  // these, while the tests against 1 s take the absolute value.
  double error = 0.0;  // the point minus the model's
  bool covered = false;
  std::string verdict;  // k_situacao
  // Stays 0 when either bound is missing, which keeps the session out of main's count of wide
  // spans.
  double kSpan = 0.0;   // k_max / k_min, when both exist
  Tindifference indifference;
  // Kept in the order of the session's plot, since the rules and the range interval take their
  // window from the end.
  std::vector<std::int32_t> freeDelays;  // the condition's free trials' adjustable delays
  // The same session reported with other windows (--last): its point's error, whether its
  // interval covers the model's point, whether it settled.
  std::map<std::int32_t, std::tuple<double, bool, bool>> windows;
};

constexpr std::int32_t kWindows[] = {6, 8, 12, 16, 20};

// Characters, not bytes, of a UTF-8 text, padded with spaces to width.
std::string Pad(const std::string& text, std::size_t width) {
  std::size_t n = 0;
  for (const char c : text) {
    // Continuation bytes have the form 10xxxxxx and are skipped: "é" is C3 A9, of which C3 counts
    // and A9 does not, giving 1. The width in printf counts bytes and would misalign the accented
    // names.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  // The comparison comes first because the subtraction is unsigned and would wrap for a text
  // longer than width.
  return text + std::string(width > n ? width - n : 0, ' ');
}

// The settling rules compared: each says, from a session's figures, whether it settled.
struct Trule {
  const char* name;
  // A plain function pointer, so the lambdas in kRules can have no captures; whatever a rule needs
  // must be in the Toutcome.
  bool (*settled)(const Toutcome&);
};

// Compares the means of the two halves of the last n delays; n is to be even. The gap must pass
// both limits: 8 9 8 9 9 10 has halves of 8.33 and 9.33, a gap of 1 under 15 % of 8.83, and
// settles; 3 3 3 4 4 4 has the same gap but 15 % of 3.5 is 0.53, so it does not.
bool HalvesSettled(const std::vector<std::int32_t>& delays, std::size_t n) {
  // Too few trials count as not settled; the test also keeps the unsigned delays.size() - n below
  // from wrapping.
  if (delays.size() < n) return false;
  const auto mean = [&](std::size_t from, std::size_t count) {
    double total = 0.0;
    for (std::size_t i = from; i < from + count; ++i) total += delays[i];
    return total / static_cast<double>(count);
  };
  const std::size_t first = delays.size() - n;
  const double point = mean(first, n);
  const double gap = std::fabs(mean(first, n / 2) - mean(delays.size() - n / 2, n / 2));
  // The 1e-9 lets a gap of exactly 1 s pass despite the rounding of the means.
  return gap <= 1.0 + 1e-9 && gap <= 0.15 * point + 1e-9;
}

// Mazur's rule beside the comparison of means: the window holds neither a new highest nor a new
// lowest adjustable delay of the condition (one above, or below, every free trial before it).
bool NewExtreme(const std::vector<std::int32_t>& delays, std::size_t n) {
  // Without a full window's worth of trials before the window there is no new extreme to speak of.
  // For n above 0 this also ensures that both ranges below hold an element, as dereferencing the
  // results of minmax_element requires.
  if (delays.size() < 2 * n) return false;
  const auto window = delays.end() - static_cast<std::ptrdiff_t>(n);
  const auto [lowBefore, highBefore] = std::minmax_element(delays.begin(), window);
  const auto [low, high] = std::minmax_element(window, delays.end());
  // Strict comparisons: after earlier delays from 7 to 12, a window that reaches 12 again has no
  // new extreme, one that reaches 13 has.
  return *low < *lowBefore || *high > *highBefore;
}

// Printed in this order. The first two rules are worked out from the delays alone; the other three
// rely on flags the report set with its window of kSettlingTrials, the third adding NewExtreme to
// them.
const Trule kRules[] = {
    {"metades das 6 últimas (1 s e 15 %)",
     [](const Toutcome& o) { return HalvesSettled(o.freeDelays, 6); }},
    {"metades das 12 últimas (1 s e 15 %)",
     [](const Toutcome& o) { return HalvesSettled(o.freeDelays, 12); }},
    {"12 últimas contra 12 anteriores, sem novo extremo (Mazur)",
     [](const Toutcome& o) {
       // Uses the same window size as the report that set steady, so that both halves of the rule
       // look at the same trials.
       return o.indifference.steady && !NewExtreme(o.freeDelays, vantiro::cli::kSettlingTrials);
     }},
    {"12 últimas contra 12 anteriores (1 s ou 10 %)",
     [](const Toutcome& o) { return o.indifference.steady; }},
    {"  e as duas alternativas escolhidas (a regra)",
     [](const Toutcome& o) { return o.indifference.settled; }},
};

// Simulates one session, writes its record, reads it back through the report and gathers the
// figures main tabulates. A failure ends the program with status 1, before any table is printed,
// since main prints after the whole grid has run.
Toutcome RunOne(const vantiro::testing::TempFolder& folder, const std::string& protocolPath,
                const Tdesign& d, double k, double noise, std::uint64_t seed) {
  vantiro::cli::Tsimulateoptions options;
  options.protocol = protocolPath;
  options.choose = {vantiro::cli::Tchoicerule::Kind::kDiscount, k, noise};
  options.seed = seed;
  // The name is the same for each session, so all the reads of the record, those of the other
  // windows included, have to be done before the next call.
  options.output = (folder / "sessao.txt").string();
  std::ostringstream out;
  std::ostringstream err;
  if (vantiro::cli::RunSimulate(options, out, err) != 0) {
    std::fprintf(stderr, "simulate: %s\n", err.str().c_str());
    std::exit(1);
  }
  const vantiro::cli::Treportinput input =
      vantiro::cli::ReadReportedSessions({*options.output}, protocolPath,
                                         vantiro::cli::kSettlingTrials, err);
  // One record was given, so one session must come back; a finding in it also stops the run, as
  // its figures could not be compared with the model's.
  if (input.findings || input.sessions.size() != 1) {
    std::fprintf(stderr, "report: %s\n", err.str().c_str());
    std::exit(1);
  }
  const vantiro::cli::Treportedsession& session = input.sessions.front();
  // The protocol repeats one pair of fixed delays in all 62 blocks, so the first condition is the
  // whole session. Its point and bounds are read below without a check, counting on the 60 free
  // trials to provide them.
  const Tconditionanalysis& c = session.analysis.conditions.front();
  Toutcome o;
  o.indifference = *c.indifference;
  const double model = ModelPoint(k, d);
  o.error = *o.indifference.point - model;
  // The 1e-9 keeps a model's point that lies exactly on a bound inside the interval.
  o.covered = *o.indifference.low <= model + 1e-9 && model <= *o.indifference.high + 1e-9;
  o.verdict = vantiro::cli::RateWord(c);
  // A ratio rather than a difference, so it measures the interval alike for small and large k:
  // bounds of 0.04 and 0.2 give 5.
  if (c.rate && c.rate->kLow && c.rate->kHigh) o.kSpan = *c.rate->kHigh / *c.rate->kLow;
  for (const auto& point : session.plot->points) {
    // The two forced trials are left out, as the rules speak of free trials.
    if (point.free) o.freeDelays.push_back(point.adjustableDelay);
  }
  // Reads the same record again for each window without simulating anew, so the window is all that
  // differs between these results.
  for (const std::int32_t window : kWindows) {
    const vantiro::cli::Treportinput other =
        vantiro::cli::ReadReportedSessions({*options.output}, protocolPath, window, err);
    const Tindifference& p = *other.sessions.front().analysis.conditions.front().indifference;
    o.windows[window] = {*p.point - model, *p.low <= model + 1e-9 && model <= *p.high + 1e-9,
                         p.settled};
  }
  return o;
}

// The sessions of one noise, design and K, in the order they were run: one without noise, kSeeds
// with it. The pooled tables cut this list into groups by position.
struct Tcell {
  std::vector<Toutcome> outcomes;
};

double Mean(const std::vector<double>& v) {
  double total = 0.0;
  for (double x : v) total += x;
  return v.empty() ? 0.0 : total / static_cast<double>(v.size());
}

// The sample deviation, dividing by n - 1: errors of 1 and 3 give the square root of 2. A single
// session gives 0, as in the cells without noise.
double Sd(const std::vector<double>& v) {
  if (v.size() < 2) return 0.0;
  const double m = Mean(v);
  double total = 0.0;
  for (double x : v) total += (x - m) * (x - m);
  return std::sqrt(total / static_cast<double>(v.size() - 1));
}

// An empty whole gives 0 % instead of a division by zero, as when a rule settles no session. The
// 100.0 makes the division one of doubles: 17 of 20 is 85 %.
std::string Percent(int part, int whole) {
  char text[16];
  std::snprintf(text, sizeof text, "%3.0f%%", whole == 0 ? 0.0 : 100.0 * part / whole);
  return text;
}

// Must match the words of RateWord letter for letter: a word missing from this list would be
// tallied but not printed, and its row would no longer add up to 100 %.
const char* const kVerdicts[] = {"ajustado", "mal_determinado", "nao_estabilizou", "sem_desconto",
                                 "alem_de_qualquer_k", "atrasos_iguais"};
// The column heads of kVerdicts, in the same order and number.
const char* const kVerdictHeads[] = {"ajust", "mal_d", "n_est", "s_desc", "alem", "iguais"};

}  // namespace

// Runs the whole grid first and keeps its outcomes in cells; the tables and targets after that
// only read them. The status is 0 when all three targets are met and 1 otherwise.
int main() {
  vantiro::testing::TempFolder folder;
  // The doubles in the key are compared exactly, which works because the keys and the lookups come
  // from the same constants.
  std::map<std::tuple<double, int, double>, Tcell> cells;  // noise, design, K
  std::uint64_t nextSeed = 1;  // every session of the grid has a seed of its own
  for (std::size_t di = 0; di < std::size(kDesigns); ++di) {
    const Tdesign& d = kDesigns[di];
    const std::string protocolPath = (folder / "protocolo.txt").string();
    // Each design replaces the protocol at the same path, and both simulate and report read it, so
    // a design's sessions must all be run before the next one begins.
    vantiro::WriteFileReplacing(protocolPath, Protocol(d));
    for (const double k : kRates) {
      for (const double noise : kNoises) {
        const int seeds = noise == 0.0 ? 1 : kSeeds;
        // This seed just counts the sessions; the one handed to the chooser is nextSeed, which
        // runs on over the 4 × 6 × (1 + 3 × 20) = 1464 sessions of the grid.
        for (int seed = 1; seed <= seeds; ++seed) {
          cells[{noise, static_cast<int>(di), k}].outcomes.push_back(
              RunOne(folder, protocolPath, d, k, noise, nextSeed++));
        }
      }
    }
  }

  std::printf("O ponto de indiferença e k contra o modelo: 2 tentativas forçadas e 60 livres, "
              "janela de %d tentativas livres\n", vantiro::cli::kSettlingTrials);
  // Both counts run over all the noise levels, and the third target is judged by them.
  int calledFitted = 0;
  int spansOverThree = 0;
  for (const double noise : kNoises) {
    std::printf("\n--noise %.1f (%d %s por célula)\n", noise, noise == 0.0 ? 1 : kSeeds,
                noise == 0.0 ? "sessão" : "sementes");
    std::printf("%-8s %5s %7s %6s %6s %6s %6s %5s", "FIXO", "K", "D", "viés", "desvio", "|erro|max",
                "cobre", "estab");
    for (const char* head : kVerdictHeads) std::printf(" %6s", head);
    std::printf("\n");
    double largest = 0.0;
    for (std::size_t di = 0; di < std::size(kDesigns); ++di) {
      const Tdesign& d = kDesigns[di];
      for (const double k : kRates) {
        const Tcell& cell = cells[{noise, static_cast<int>(di), k}];
        std::vector<double> errors;
        int covered = 0;
        int settled = 0;
        double worst = 0.0;
        std::map<std::string, int> verdicts;
        for (const Toutcome& o : cell.outcomes) {
          errors.push_back(o.error);
          worst = std::max(worst, std::fabs(o.error));
          covered += o.covered ? 1 : 0;
          settled += o.indifference.settled ? 1 : 0;
          ++verdicts[o.verdict];
          if (o.kSpan > vantiro::cli::kIllDeterminedSpan) {
            ++spansOverThree;
            if (o.verdict == "ajustado") ++calledFitted;
          }
        }
        largest = std::max(largest, worst);
        const int n = static_cast<int>(cell.outcomes.size());
        char design[16];
        std::snprintf(design, sizeof design, "%d/%d s", d.af1, d.af2);
        std::printf("%-8s %5.2f %7.2f %+6.2f %6.2f %9.2f %6s %5s", design, k, ModelPoint(k, d),
                    Mean(errors), Sd(errors), worst, Percent(covered, n).c_str(),
                    Percent(settled, n).c_str());
        // A verdict no session of the cell got is absent from the map, and the lookup gives it 0.
        for (const char* verdict : kVerdicts) {
          std::printf(" %6s", Percent(verdicts[verdict], n).c_str());
        }
        std::printf("\n");
      }
    }
    std::printf("maior |erro|: %.3f s\n", largest);
  }
  std::printf("\nk de intervalo fechado que abrange mais de 3 vezes: %d; dados como ajustado: "
              "%d\n", spansOverThree, calledFitted);

  std::printf("\nAs regras de estabilização nas sessões com variação: quantas dizem que "
              "estabilizou, e quantos pontos ficam a mais de 1 s do modelo entre as que "
              "estabilizaram e entre as outras\n");
  for (const double noise : kNoises) {
    if (noise == 0.0) continue;
    std::printf("--noise %.1f\n", noise);
    for (const Trule& rule : kRules) {
      int settled = 0;
      int settledOff = 0;
      int others = 0;
      int othersOff = 0;
      for (const auto& [key, cell] : cells) {
        if (std::get<0>(key) != noise) continue;
        for (const Toutcome& o : cell.outcomes) {
          // Off to either side; exactly 1 s still counts as near.
          const bool off = std::fabs(o.error) > 1.0;
          if (rule.settled(o)) {
            ++settled;
            settledOff += off ? 1 : 0;
          } else {
            ++others;
            othersOff += off ? 1 : 0;
          }
        }
      }
      // The last two shares have different wholes. If 400 of a noise level's 480 sessions settled,
      // 20 of them off, and 40 of the other 80 were off, the line would read 83 %, 5 % and 50 %;
      // the further apart the last two, the better the rule tells the points.
      std::printf("  %s estabilizou %s; a mais de 1 s: %s das que estabilizaram, %s das "
                  "outras\n", Pad(rule.name, 58).c_str(), Percent(settled, settled + others).c_str(),
                  Percent(settledOff, settled).c_str(), Percent(othersOff, others).c_str());
    }
  }

  std::printf("\nIntervalos para o ponto: quantas vezes cobrem o ponto do modelo, e sua largura "
              "média\n");
  // Each interval from a session's point, its spread and the window's lowest and highest delay.
  struct Tinterval {
    const char* name;
    double halfStep;  // the point ± (halfStep + spreads × the spread), or
    double spreads;
    // When set, the two numbers above are ignored.
    bool range;       // from the window's lowest to its highest delay
  };
  const Tinterval intervals[] = {
      {"do menor ao maior atraso da janela", 0.0, 0.0, true},
      {"ponto ± desvio padrão", 0.0, 1.0, false},
      {"ponto ± 1,5 desvio padrão", 0.0, 1.5, false},
      {"ponto ± 2 desvios padrão", 0.0, 2.0, false},
      {"ponto ± (0,5 s + 0,5 desvio padrão)", 0.5, 0.5, false},
      {"ponto ± (0,5 s + desvio padrão) (a regra)", 0.5, 1.0, false},
  };
  const auto bounds = [](const Tinterval& interval, const Toutcome& o) {
    if (interval.range) {
      // Needs at least kSettlingTrials free delays, which the 60 free trials are to supply.
      const auto window = o.freeDelays.end() - vantiro::cli::kSettlingTrials;
      const auto [low, high] = std::minmax_element(window, o.freeDelays.end());
      return std::pair<double, double>(*low, *high);
    }
    // For a spread of 1.2 s the last interval has a half of 0.5 + 1.2 = 1.7 s, so a point of 9 s
    // gives 7.3 to 10.7 s.
    const double half = interval.halfStep + interval.spreads * *o.indifference.spread;
    return std::pair<double, double>(*o.indifference.point - half, *o.indifference.point + half);
  };
  for (const double noise : kNoises) {
    std::printf("--noise %.1f\n", noise);
    for (const Tinterval& interval : intervals) {
      int covered = 0;
      int all = 0;
      // Above any percentage, so the first cell replaces it.
      int worstCell = 1000;
      double width = 0.0;
      for (const auto& [key, cell] : cells) {
        if (std::get<0>(key) != noise) continue;
        const Tdesign& d = kDesigns[std::get<1>(key)];
        const double model = ModelPoint(std::get<2>(key), d);
        int cellCovered = 0;
        for (const Toutcome& o : cell.outcomes) {
          const auto [low, high] = bounds(interval, o);
          const bool in = low <= model + 1e-9 && model <= high + 1e-9;
          covered += in ? 1 : 0;
          cellCovered += in ? 1 : 0;
          width += high - low;
          ++all;
        }
        // The integer division loses nothing here: with 20 sessions each one is worth 5 %, and
        // with a single one the share is 0 or 100.
        worstCell = std::min(worstCell,
                             100 * cellCovered / static_cast<int>(cell.outcomes.size()));
      }
      std::printf("  %s cobre %s (a pior célula: %3d%%), largura média %.2f s\n",
                  Pad(interval.name, 44).c_str(), Percent(covered, all).c_str(), worstCell, width / all);
    }
  }

  std::printf("\nA janela (--last N): o maior |erro| sem variação; com variação, a média do |erro|, "
              "quantos intervalos cobrem o ponto do modelo e quantos estabilizaram\n");
  std::printf("%8s %10s", "N", "S=0 max");
  for (const double noise : kNoises) {
    if (noise > 0.0) std::printf("   S=%.1f |erro| cobre estab", noise);
  }
  std::printf("\n");
  for (const std::int32_t window : kWindows) {
    std::printf("%8d", window);
    for (const double noise : kNoises) {
      double worst = 0.0;
      double total = 0.0;
      int covered = 0;
      int settled = 0;
      int all = 0;
      for (const auto& [key, cell] : cells) {
        if (std::get<0>(key) != noise) continue;
        for (const Toutcome& o : cell.outcomes) {
          // The map is const through the outcome, so at() is used; RunOne filled it from the same
          // kWindows.
          const auto& [error, in, stable] = o.windows.at(window);
          worst = std::max(worst, std::fabs(error));
          total += std::fabs(error);
          covered += in ? 1 : 0;
          settled += stable ? 1 : 0;
          ++all;
        }
      }
      // Without noise the column shows the largest error, with noise the mean error and the two
      // shares, to match the heading.
      if (noise == 0.0) {
        std::printf(" %10.3f", worst);
      } else {
        std::printf("   %14.2f %s  %s", total / all, Percent(covered, all).c_str(),
                    Percent(settled, all).c_str());
      }
    }
    std::printf("\n");
  }

  // Sessions pooled: each cell's sessions, in groups of kPoolSessions, as the sessions of one
  // participant; and its first 2 × kPoolSessions for the criterion across sessions.
  std::printf("\nEntre sessões: cada célula em grupos de %d sessões, como as de um participante; "
              "quantos intervalos cobrem o ponto do modelo, sua largura média e a média do "
              "|erro| do ponto entre sessões\n", vantiro::cli::kPoolSessions);
  struct Tpooledinterval {
    const char* name;
    double halfStep;
    double errors;   // standard errors of the session points
    double spreads;  // standard deviations of the session points
  };
  const Tpooledinterval pooledIntervals[] = {
      {"ponto ± 0,5 s", 0.5, 0.0, 0.0},
      {"ponto ± 2 erros padrão", 0.0, 2.0, 0.0},
      {"ponto ± (0,5 s + desvio padrão)", 0.5, 0.0, 1.0},
      {"ponto ± (0,5 s + erro padrão) (a regra)", 0.5, 1.0, 0.0},
  };
  for (const double noise : kNoises) {
    // A cell without noise holds a single session, too few for the groups.
    if (noise == 0.0) continue;
    std::printf("--noise %.1f\n", noise);
    for (const Tpooledinterval& interval : pooledIntervals) {
      int covered = 0;
      int all = 0;
      double width = 0.0;
      double error = 0.0;
      for (const auto& [key, cell] : cells) {
        if (std::get<0>(key) != noise) continue;
        const double model = ModelPoint(std::get<2>(key), kDesigns[std::get<1>(key)]);
        const std::size_t size = vantiro::cli::kPoolSessions;
        // Takes whole groups that do not overlap; sessions left over at the end of a cell are not
        // used.
        for (std::size_t first = 0; first + size <= cell.outcomes.size(); first += size) {
          std::vector<double> points;
          for (std::size_t i = first; i < first + size; ++i) {
            points.push_back(*cell.outcomes[i].indifference.point);
          }
          const vantiro::cli::Tpooledpoint p = vantiro::cli::PoolSessionPoints(points);
          // The standard error is the spread over the root of the group's size: a spread of 1 s
          // among 4 sessions would give 0.5 s, and the last interval a half of 1 s.
          const double half = interval.halfStep + interval.spreads * *p.spread +
                              interval.errors * *p.spread / std::sqrt(static_cast<double>(size));
          // The interval is symmetric about the point, so one comparison of the distance tests
          // both bounds.
          covered += std::fabs(*p.point - model) <= half + 1e-9 ? 1 : 0;
          width += 2.0 * half;
          error += std::fabs(*p.point - model);
          ++all;
        }
      }
      std::printf("  %s cobre %s de %d grupos, largura média %.2f s, |erro| médio %.2f s\n",
                  Pad(interval.name, 44).c_str(), Percent(covered, all).c_str(), all,
                  width / all, error / all);
    }
    int steady = 0;
    int steadyOff = 0;
    int stable = 0;
    int stableOff = 0;
    int groups = 0;
    for (const auto& [key, cell] : cells) {
      if (std::get<0>(key) != noise) continue;
      const double model = ModelPoint(std::get<2>(key), kDesigns[std::get<1>(key)]);
      std::vector<double> points;
      // Twice the pool size, so that the criterion has one group of sessions to compare with an
      // earlier one.
      for (std::size_t i = 0; i < 2 * static_cast<std::size_t>(vantiro::cli::kPoolSessions); ++i) {
        points.push_back(*cell.outcomes[i].indifference.point);
      }
      const vantiro::cli::Tpooledpoint p = vantiro::cli::PoolSessionPoints(points);
      ++groups;
      if (p.steady) {
        ++steady;
        // Counted among the steady groups alone and printed as a number, not a share.
        steadyOff += std::fabs(*p.point - model) > 1.0 ? 1 : 0;
      }
      if (p.stable) {
        ++stable;
        stableOff += std::fabs(*p.point - model) > 1.0 ? 1 : 0;
      }
    }
    std::printf("  as %d primeiras sessões de cada célula, %d grupos: as médias (1 s ou 10 %%) "
                "estáveis em %s, %d delas a mais de 1 s; e sem novo extremo (a regra) em %s, %d "
                "delas a mais de 1 s\n", 2 * vantiro::cli::kPoolSessions, groups,
                Percent(steady, groups).c_str(), steadyOff, Percent(stable, groups).c_str(),
                stableOff);
  }

  // The targets.
  double deterministic = 0.0;
  // The first target takes the worst session of all the cells without noise, not a mean.
  for (const auto& [key, cell] : cells) {
    if (std::get<0>(key) != 0.0) continue;
    for (const Toutcome& o : cell.outcomes) deterministic = std::max(deterministic, std::fabs(o.error));
  }
  std::printf("\nMetas\n  sem variação, o maior |erro| até 0,5 s: %.3f s, %s\n", deterministic,
              deterministic <= 0.5 + 1e-9 ? "cumprida" : "NÃO cumprida");
  bool allCovered = true;
  std::printf("  --noise 1, o intervalo cobre o ponto do modelo em 80%% das sessões ou mais:");
  // Indices into kDesigns: 2/20 s and 10/30 s, both with unequal delays.
  for (const int di : {1, 3}) {
    for (const double k : {0.05, 0.2, 1.0}) {
      int covered = 0;
      const Tcell& cell = cells[{1.0, di, k}];
      for (const Toutcome& o : cell.outcomes) covered += o.covered ? 1 : 0;
      // Rounded down, so a share just under 80 % is not lifted to the target: 16 of 20 gives 80
      // and passes, 15 gives 75 and does not.
      const int share = 100 * covered / static_cast<int>(cell.outcomes.size());
      // The loop goes on after a miss, so the line shows all six shares.
      allCovered = allCovered && share >= 80;
      std::printf(" %d/%d s K=%.2f %d%%;", kDesigns[di].af1, kDesigns[di].af2, k, share);
    }
  }
  std::printf(" %s\n", allCovered ? "cumprida" : "NÃO cumprida");
  std::printf("  \"mal determinado\" em todo k cujo intervalo abrange mais de 3 vezes: %d desses k, "
              "%d dados como ajustado, %s\n", spansOverThree, calledFitted,
              calledFitted == 0 ? "cumprida" : "NÃO cumprida");
  return deterministic <= 0.5 + 1e-9 && allCovered && calledFitted == 0 ? 0 : 1;
}
