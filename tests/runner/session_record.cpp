/*
 * Reduces a session's two accounts to forms that compare with ==. TrialsOfRecord scans the text
 * record and TrialsOfTiming folds the timing rows, both into TrialSaid lists whose fields stay
 * text, so values must agree in spelling, not just in number. WithoutDrawnValues and EventsOf
 * instead strip what chance decides. The functions share no state and can be called in any order.
 */
#include "session_record.h"

#include <map>
#include <regex>

namespace vantiro::testing {

void PrintTo(const TrialSaid& t, std::ostream* out) {
  *out << t.choice << " " << t.delay << " s, " << t.sum << ": " << t.first << " e " << t.second
       << " (" << t.result << ")";
}

std::vector<TrialSaid> TrialsOfRecord(const std::string& record) {
  std::vector<TrialSaid> trials;
  // A line counts only if it ends in CR LF; the value stops before the CR.
  const std::regex line("(Tentativa|Escolha|Atraso|Soma|Escolheu) ?:? ?([^\r]*)\r\n");
  for (auto it = std::sregex_iterator(record.begin(), record.end(), line);
       it != std::sregex_iterator(); ++it) {
    const std::string key = (*it)[1];
    const std::string value = (*it)[2];
    if (key == "Tentativa") trials.emplace_back();
    // Labelled lines before the first "Tentativa" belong to no trial and are dropped.
    if (trials.empty()) continue;
    TrialSaid& t = trials.back();
    std::smatch picks;
    if (key == "Escolha") t.choice = value == "FIXO" ? "FIXO" : "AJUSTAVEL";
    if (key == "Atraso") t.delay = value;
    if (key == "Soma") t.sum = value;
    // A pick of another shape leaves first, second and result empty.
    if (key == "Escolheu" &&
        std::regex_match(value, picks, std::regex("([0-9]+) e ([0-9]+) \\((correto|errado)\\)"))) {
      t.first = picks[1];
      t.second = picks[2];
      t.result = picks[3];
    }
  }
  return trials;
}

std::vector<TrialSaid> TrialsOfTiming(const std::vector<TimingRow>& rows) {
  std::map<int, TrialSaid> trials;
  for (const TimingRow& row : rows) {
    // Rows numbered 0 lie outside the trials.
    if (row.tentativa == 0) continue;
    // The first row of a number creates its trial; the map later yields them in number order.
    TrialSaid& t = trials[row.tentativa];
    const std::string& detail = row.detalhe;
    // Without a ';', find gives npos and the whole detail is kept.
    if (row.evento == "escolha") t.choice = detail.substr(0, detail.find(';'));
    if (row.evento == "inicio_espera") t.delay = detail;
    if (row.evento == "inicio_tarefa") t.sum = detail;
    std::smatch answer;
    if (row.evento == "resposta" &&
        std::regex_match(detail, answer, std::regex("(correto|errado);([0-9]+);([0-9]+)"))) {
      // The result comes first here: "correto;3;4" gives the same fields as "3 e 4 (correto)" in
      // the record.
      t.result = answer[1];
      t.first = answer[2];
      t.second = answer[3];
    }
  }
  std::vector<TrialSaid> list;
  for (const auto& [number, trial] : trials) list.push_back(trial);
  return list;
}

std::string WithoutDrawnValues(const std::string& record) {
  std::string text = std::regex_replace(record, std::regex("Sess\xE3o realizada em [^\r\n]*"),
                                        "Sess\xE3o realizada em #");
  text = std::regex_replace(text, std::regex("Fim da sess\xE3o: [^\r\n]*"), "Fim da sess\xE3o: #");
  text = std::regex_replace(text, std::regex("Soma: [0-9]+"), "Soma: #");
  text = std::regex_replace(text, std::regex("Escolheu [0-9]+ e [0-9]+ \\((correto|errado)\\)"),
                            "Escolheu # e # (#)");
  // $1 keeps the A or B, so only the points are masked.
  return std::regex_replace(text, std::regex("Pontos elo (A|B): [0-9]+"), "Pontos elo $1: #");
}

std::vector<std::string> EventsOf(const std::vector<TimingRow>& rows) {
  std::vector<std::string> events;
  for (const TimingRow& row : rows) {
    // A right answer's feedback page comes only after a right answer, which the sum drawn
    // decides.
    if (row.evento == "clique_numero" || (row.evento == "pagina" && row.detalhe == "correto")) {
      continue;
    }
    events.push_back(std::to_string(row.tentativa) + ":" + row.evento +
                     (row.evento == "pagina" ? ":" + row.detalhe : ""));
  }
  return events;
}

}  // namespace vantiro::testing
