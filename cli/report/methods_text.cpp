/*
 * Words the report's account of its own method in Portuguese: a paragraph to cite, its reference,
 * a glossary and today's date. The functions share no state: the caller passes the window of free
 * trials, and kPoolSessions gives the window of sessions. TodayInWords supplies a date in the form
 * MethodsParagraph takes, though a caller may pass its own words. The texts carry no markup, so
 * they need escaping before they enter a page. The tolerances are written out as words, so a
 * change to them in the analysis has to be repeated here.
 */
#include "report/methods_text.h"

#include <QDate>
#include <array>

#include "analysis/indifference.h"
#include "analysis/pooled_point.h"
#include "version.h"

namespace vantiro::cli {

// Assembles the paragraph from left to right: program and date, the point within a session, the
// pooling between sessions, then k. Each piece but the last ends in a space, because the next is
// appended with nothing in between.
std::string MethodsParagraph(std::int32_t lastFree, bool pooled, std::string_view madeOn) {
  const std::string n = std::to_string(lastFree);
  const std::string s = std::to_string(kPoolSessions);
  const std::string twice = std::to_string(2 * kPoolSessions);
  // The date goes in exactly as the caller worded it. An empty madeOn would leave "em ." in the
  // sentence, so RunReport puts today's date in its place beforehand.
  std::string text = "Os dados foram analisados com o Vantiro, versão " + std::string(kVersion) +
                     " (vantiro report), em " + std::string(madeOn) + ". ";
  // The trial counts follow lastFree, while 0,5 s, 1 s and 10% are literals. The larger tolerance
  // rules: with an earlier mean of 6 s, 10% is 0.6 s and the limit stays 1 s; with 20 s it is 2 s.
  text += "Em cada sessão e condição, o ponto de indiferença foi estimado como a média do atraso "
          "ajustável nas últimas " + n + " tentativas de escolha livre (com as duas alternativas "
          "oferecidas), terminando no último passo completo da titulação (um par de escolhas "
          "livres); as tentativas de escolha forçada não entraram na média. O intervalo do ponto "
          "é o ponto mais ou menos 0,5 s (meio passo da titulação, de 1 s) e um desvio padrão "
          "desses atrasos, que faz as vezes do erro da média, pois cada passo da titulação parte "
          "do anterior. A titulação foi considerada estável quando a condição teve essas " + n +
          " tentativas livres e as " + n + " anteriores, a média das " + n +
          " últimas diferiu da média das " + n + " anteriores em no máximo 1 s ou 10% desta, o "
          "que fosse maior, e houve escolhas livres das duas alternativas entre as " + n +
          " últimas (critério adaptado de Mazur, 1987, com passos da titulação no lugar de "
          "sessões). ";
  // Left out when no sessions were pooled, so that the paragraph does not describe a step the
  // report did not take.
  if (pooled) {
    // Between sessions the interval uses a standard error, not the standard deviation used within
    // one: a deviation of 0.9 s over 9 sessions gives 0.9 / 3 = 0.3 s, so the interval reaches 0.5
    // + 0.3 = 0.8 s to each side.
    text += "Por participante, protocolo e condição, o ponto de indiferença entre sessões é a "
            "média dos pontos das últimas " + s + " sessões (ou de todas, quando foram menos), "
            "com o intervalo de mais ou menos 0,5 s e um erro padrão desses pontos (o desvio "
            "padrão dividido pela raiz quadrada do número de sessões). Esse ponto foi considerado "
            "estável quando havia ao menos " + twice + " sessões, a média das " + s +
            " últimas diferiu da média das " + s + " anteriores em no máximo 1 s ou 10% desta, o "
            "que fosse maior, e nenhum ponto das " + s + " últimas ficou acima do maior nem "
            "abaixo do menor das " + s + " anteriores (Mazur, 1987). ";
  }
  // With unequal waits, a positive k exists when D lies strictly between the two means: D tends to
  // the arithmetic mean as k nears 0 and to the harmonic mean as k grows. For af1 = 2 and af2 = 8
  // these are 5 s and 3.2 s; at k = 1 the right side is 1/6 + 1/18 = 2/9, so 1 + D = 4.5 and D =
  // 3.5 s.
  text += "A taxa de desconto k é a do modelo hiperbólico V = 1/(1 + kD) (Mazur, 1987): como o "
          "atraso da alternativa fixa foi af1 ou af2 com a mesma probabilidade, k é a solução de "
          "1/(1 + kD) = ½/(1 + k·af1) + ½/(1 + k·af2) no ponto de indiferença D, encontrada por "
          "bisseção no logaritmo de k; há k quando D fica entre a média harmônica e a média "
          "aritmética de af1 e af2. O intervalo de k é o que dão os extremos do intervalo do "
          "ponto, e k foi considerado mal determinado quando esse intervalo ficou aberto de um "
          "lado ou seu maior valor passou de três vezes o menor.";
  return text;
}

// Returns a view of a string literal, which lives as long as the program. The text holds an
// ampersand, so it has to be escaped before it goes into HTML.
std::string_view MethodsReference() {
  return "Mazur, J. E. (1987). An adjusting procedure for studying delayed reinforcement. Em M. "
         "L. Commons, J. E. Mazur, J. A. Nevin & H. Rachlin (Orgs.), Quantitative analyses of "
         "behavior: Vol. 5. The effect of delay and of intervening events on reinforcement value "
         "(pp. 55–73). Hillsdale, NJ: Erlbaum.";
}

// A new heading or row name on the page needs an entry here, spelt the same way. Near duplicates
// are deliberate entries: the condition table says "Livres" and "k" where the summary says
// "Tentativas livres" and "k (por segundo)".
std::vector<Tterm> ReportTerms(std::int32_t lastFree) {
  const std::string n = std::to_string(lastFree);
  const std::string s = std::to_string(kPoolSessions);
  const std::string twice = std::to_string(2 * kPoolSessions);
  // MethodSection lists the entries in this order, without sorting. A verdict on settling compares
  // two windows, so its entry asks for 2 * lastFree trials: 12 for a window of 6.
  return {
      {"FIXO", "a alternativa de atraso fixo: espera af1 ou af2 segundos, sorteados com a mesma "
               "chance; a escolha dela vale um ponto do elo A quando a resposta está certa."},
      {"AJUSTÁVEL", "a alternativa de atraso ajustável: o atraso muda com as escolhas livres (a "
                    "titulação); a escolha dela vale um ponto do elo B quando a resposta está "
                    "certa."},
      {"af1 e af2", "os dois atrasos do FIXO, em segundos (um atraso de 0 ou menos conta como o "
                    "1 s que o tobrin espera)."},
      {"Participante", "o nome do participante no registro; sessões de nomes que só diferem em "
                       "maiúsculas ou acentos são do mesmo participante."},
      {"Idade", "a idade como o registro a escreve; no gráfico de k por idade, o número dela, "
                "em anos."},
      {"Data", "a data (e a hora) de início da sessão, na forma do computador que a registrou."},
      {"Protocolo", "o arquivo de protocolo que a sessão executou."},
      {"Experimentador", "o nome do experimentador no registro."},
      {"Registro", "o arquivo do registro e o lugar da sessão nele."},
      {"Situação", "se o registro tem o fim da sessão, ou por que ela parou antes."},
      {"Instruções", "a figura de instruções da sessão."},
      {"Condição", "a condição do protocolo, contada a partir de 1 na ordem da sessão."},
      {"Tentativas", "as tentativas completas da condição (e seus números no registro)."},
      {"Livres", "as tentativas de escolha livre: as duas alternativas oferecidas."},
      {"Tentativas livres", "o mesmo que Livres."},
      {"Forçadas", "as tentativas de escolha forçada: uma só alternativa oferecida."},
      {"AJUSTÁVEL nas livres", "a fração das escolhas livres da condição que foram do "
                               "AJUSTÁVEL (e quantas de quantas)."},
      {"Atrasos do FIXO", "af1 e af2 na condição; \"de A a B s\" quando mudam dentro dela."},
      {"Ponto de indiferença",
       "a média do atraso ajustável nas últimas " + n + " tentativas livres da condição, "
       "terminando no último passo completo da titulação; na tabela por participante, a média dos "
       "pontos das últimas " + s + " sessões."},
      {"passo da titulação", "um par de escolhas livres: depois de cada par o atraso ajustável "
                             "muda 1 s (ou fica), conforme as duas escolhas."},
      {"intervalo", "o ponto de indiferença mais ou menos meio passo (0,5 s) e um desvio padrão "
                    "dos atrasos de que ele é a média; entre sessões, mais ou menos 0,5 s e um erro "
                    "padrão dos pontos das sessões."},
      {"desvio padrão", "o desvio padrão (n − 1) dos atrasos ajustáveis de que o ponto "
                        "de indiferença é a média."},
      {"Estabilizou",
       "se a titulação estabilizou: a condição teve as " + n + " tentativas livres do ponto e as " +
       n + " anteriores, as médias das duas diferem em no máximo 1 s ou 10% da anterior (o que "
       "for maior) e houve escolhas livres das duas alternativas; \"poucas tentativas livres\": "
       "a condição não teve as " + std::to_string(2 * lastFree) + " tentativas livres que isso "
       "pede."},
      {"k", "a taxa de desconto do modelo hiperbólico V = 1/(1 + k·D), por segundo, que faz o "
            "ponto de indiferença D valer o mesmo que o FIXO, com seu intervalo."},
      {"k (por segundo)", "o mesmo que k."},
      {"mal determinado", "o intervalo de k fica aberto de um lado ou seu maior valor passa de "
                          "três vezes o menor."},
      {"nenhum k", "nenhum k faz o ponto valer o mesmo que o FIXO: \"sem desconto\", o intervalo "
                   "do ponto fica todo na média de af1 e af2 ou acima; \"além de qualquer k\", "
                   "todo na média harmônica deles ou abaixo; \"nenhum k no ponto\", o próprio "
                   "ponto fica fora do trecho em que há k, mas parte do seu intervalo não."},
      {"Acertos", "as tentativas da condição cuja soma foi respondida certo, de suas tentativas "
                  "completas."},
      {"Pontos", "os pontos do elo A e do elo B na condição, do resumo da condição no registro "
                 "(ou contados das tentativas, na última condição)."},
      {"elo A e elo B", "o elo A dá os pontos das respostas certas depois de escolher o FIXO; o "
                        "elo B, depois de escolher o AJUSTÁVEL."},
      {"Tempo de escolha (mediana)", "a mediana, nas tentativas da condição, do tempo da tela de "
                                     "escolha ao clique na alternativa, do arquivo de tempos."},
      {"Tempo de resposta (mediana)", "a mediana, nas tentativas da condição, do tempo do início "
                                      "da tarefa ao segundo número escolhido, do arquivo de "
                                      "tempos."},
      {"Sessões", "as sessões do participante, nesse protocolo, que deram um ponto de "
                  "indiferença à condição."},
      {"Estável entre as sessões",
       "se o ponto ficou estável entre as sessões: houve ao menos " + twice + " sessões, a média "
       "dos pontos das " + s + " últimas difere da das " + s + " anteriores em no máximo 1 s ou "
       "10% desta (o que for maior) e nenhum ponto das " + s + " últimas fica acima do maior nem "
       "abaixo do menor das " + s + " anteriores; \"poucas sessões\": menos de " + twice + "."},
      {"Sessões estabilizadas", "quantas das sessões de que o ponto entre sessões é a média "
                                "tiveram a titulação estabilizada."},
  };
}

std::string TodayInWords() {
  static constexpr std::array<const char*, 12> kMonths = {
      "janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
      "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
  const QDate today = QDate::currentDate();
  // QDate counts months from 1 and the array from 0: 5 March 2026 is month 3, index 2, and reads
  // "5 de março de 2026", with no leading zero on the day.
  return std::to_string(today.day()) + " de " + kMonths[static_cast<std::size_t>(today.month() - 1)] +
         " de " + std::to_string(today.year());
}

}  // namespace vantiro::cli
