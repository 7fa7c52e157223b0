/*
 * Collects warnings and limits how many of each kind are shown. Add keeps the first kShownPerKind
 * of a kind and only counts the rest; Take turns each such count into one closing warning, sorts
 * everything by line and leaves the collector empty.
 */
#include "records/record_warnings.h"

#include <algorithm>

namespace vantiro::cli {
namespace {

// How the warning of left-out ones names a kind: singular, plural, and whether the noun is
// feminine.
struct Tkindname {
  const char* one;
  const char* many;
  bool feminine;
};

// Indexed by the value of Twarningkind, so the entries must keep that enum's order. A kind without
// an entry would have null names.
constexpr std::array<Tkindname, static_cast<std::size_t>(Twarningkind::kCount)> kKindNames = {{
    {"linha inesperada", "linhas inesperadas", true},
    {"tentativa interrompida", "tentativas interrompidas", true},
    {"resposta incoerente", "respostas incoerentes", true},
    {"resumo de condição incompleto", "resumos de condição incompletos", false},
    {"cabeçalho de sessão incompleto", "cabeçalhos de sessão incompletos", false},
    {"início de sessão sem tentativas", "inícios de sessão sem tentativas", false},
    {"sessão que não chegou ao fim", "sessões que não chegaram ao fim", true},
    {"cabeçalho de arquivo de tempos errado", "cabeçalhos de arquivo de tempos errados", false},
    {"linha de tempos ignorada", "linhas de tempos ignoradas", true},
    {"tentativa cujos tempos não conferem com o registro",
     "tentativas cujos tempos não conferem com o registro", true},
    {"linha cortada", "linhas cortadas", true},
}};

std::string LeftOutText(const Tkindname& name, std::int64_t count) {
  if (count == 1) {
    return std::string("mais 1 ") + name.one + ", nesta linha, não é " +
           (name.feminine ? "mostrada" : "mostrado");
  }
  return "mais " + std::to_string(count) + " " + name.many + ", a partir desta linha, não são " +
         (name.feminine ? "mostradas" : "mostrados");
}

}  // namespace

void Trecordwarnings::Add(Twarningkind kind, std::int64_t line, std::string text) {
  Tbudget& budget = budgets_[static_cast<std::size_t>(kind)];
  if (budget.shown < kShownPerKind) {
    ++budget.shown;
    list_.push_back({line, std::move(text)});
  } else if (budget.leftOut++ == 0) {
    // Only the first warning left out sets the line, which is where the closing warning will
    // stand.
    budget.firstLeftOut = line;
  }
}

std::vector<Trecordwarning> Trecordwarnings::Take() {
  for (std::size_t k = 0; k < budgets_.size(); ++k) {
    Tbudget& budget = budgets_[k];
    if (budget.leftOut > 0) list_.push_back({budget.firstLeftOut, LeftOutText(kKindNames[k], budget.leftOut)});
    // The budget is cleared so that later warnings start a fresh count.
    budget = {};
  }
  // A stable sort keeps warnings of the same line in the order they were added, with the closing
  // ones last.
  std::stable_sort(list_.begin(), list_.end(), [](const Trecordwarning& a, const Trecordwarning& b) {
    return a.line < b.line;
  });
  return std::move(list_);
}

}  // namespace vantiro::cli
