#pragma once
// Session record files for the tests of the record reader and of vantiro table, spelt out byte
// for byte as tobrin writes them (Windows-1252, CR LF after every line).
#include <initializer_list>
#include <string>
#include <string_view>

namespace vantiro::cli::testing {

// The lines, each followed by CR LF.
inline std::string RecordOf(std::initializer_list<std::string_view> lines) {
  std::string bytes;
  for (const std::string_view line : lines) bytes.append(line).append("\r\n");
  return bytes;
}

// A complete header block: participant line to points marker line.
inline std::string Header(std::string_view name, std::string_view age = "9",
                          std::string_view experimenter = "E02",
                          std::string_view protocol = "treino.txt", bool visible = true) {
  return RecordOf({std::string("Participante: ").append(name).append(", ").append(age).append(
                       " anos"),
                   std::string("Experimentador: ").append(experimenter),
                   "Sess\xE3o realizada em 14/03/2011, 10:05:31",
                   std::string("Protocolo: ").append(protocol),
                   "Instru\xE7\xF5" "es: instrucoes.jpg",
                   visible ? "Marcardor de pontos vis\xEDvel."
                           : "Marcardor de pontos n\xE3o vis\xEDvel."});
}

// The lines a trial writes when its number task starts: separator to sum line.
inline std::string TrialStart(int trialno, bool fixed, int delay, int sum) {
  return RecordOf({"-----", "Tentativa " + std::to_string(trialno),
                   fixed ? "Escolha: FIXO" : "Escolha: AJUST\xC1VEL",
                   "Atraso: " + std::to_string(delay), "Soma: " + std::to_string(sum)});
}

inline std::string Answer(int first, int second, bool right) {
  return RecordOf({"Escolheu " + std::to_string(first) + " e " + std::to_string(second) +
                   (right ? " (correto)" : " (errado)")});
}

// A whole trial: its start and its answer, right when the picks add up to the sum.
inline std::string Trial(int trialno, bool fixed, int delay, int first, int second,
                         bool right = true) {
  const int sum = right ? first + second : first + second + 1;
  return TrialStart(trialno, fixed, delay, sum) + Answer(first, second, right);
}

inline std::string Summary(int pointsA, int pointsB) {
  return RecordOf({"-----", "FIM DA CONDI\xC7\xC3O", "Pontos elo A: " + std::to_string(pointsA),
                   "Pontos elo B: " + std::to_string(pointsB), "-----"});
}

inline std::string End(std::string_view time = "10:07:02") {
  return RecordOf({"-----", std::string("Fim da sess\xE3o: ").append(time)});
}

// A session of three trials whose protocol ends a condition before trial 3, as the runner
// writes it: 32 lines.
inline const std::string kExampleRecord = RecordOf({
    "Vantiro 1.0",
    "Participante: P01, 9 anos",
    "Experimentador: E02",
    "Sess\xE3o realizada em 14/03/2011, 10:05:31",
    "Protocolo: treino.txt",
    "Instru\xE7\xF5" "es: instrucoes.jpg",
    "Marcardor de pontos vis\xEDvel.",
    "-----",
    "Tentativa 1",
    "Escolha: FIXO",
    "Atraso: 10",
    "Soma: 9",
    "Escolheu 4 e 5 (correto)",
    "-----",
    "Tentativa 2",
    "Escolha: AJUST\xC1VEL",
    "Atraso: 10",
    "Soma: 13",
    "Escolheu 7 e 5 (errado)",
    "-----",
    "FIM DA CONDI\xC7\xC3O",
    "Pontos elo A: 1",
    "Pontos elo B: 0",
    "-----",
    "-----",
    "Tentativa 3",
    "Escolha: FIXO",
    "Atraso: 5",
    "Soma: 6",
    "Escolheu 2 e 4 (correto)",
    "-----",
    "Fim da sess\xE3o: 10:07:02",
});

inline const std::string kProduct = RecordOf({"Vantiro 1.0"});

}  // namespace vantiro::cli::testing
