// The method vantiro report states for a paper (the version, the date, the window, the interval,
// the criteria and the model, with the values used) and the definitions of the terms its page
// shows.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "command_line/dispatch.h"
#include "files/file_write.h"
#include "protocol_bytes.h"
#include "simulate/simulate_command.h"
#include "temp_folder.h"
#include "version.h"

namespace vantiro::cli {
namespace {

using vantiro::testing::Block;
using vantiro::testing::ProtocolBytes;

// Two conditions of 30 trials; simulated sessions with their timing files, and their report.
struct Tmethodfolder {
  Tmethodfolder() {
    std::vector<Tblocktexts> blocks(60, Block(true, true, "2", "20", "10"));
    for (int i = 30; i < 60; ++i) blocks[i] = Block(true, true, "5", "15", "10", i == 30, i == 30);
    blocks[0] = Block(true, false, "2", "20", "10");
    WriteFileReplacing(protocol, ProtocolBytes(blocks));
  }

  std::string Simulate(const std::string& participant, int day) {
    Tsimulateoptions options;
    options.protocol = protocol;
    options.choose = {Tchoicerule::Kind::kDiscount, 0.1};
    options.participant = participant;
    options.age = "9 anos";
    options.start = "2026-02-0" + std::to_string(day) + "T09:00:00";
    options.output = (folder / (participant + std::to_string(day) + ".txt")).string();
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunSimulate(options, out, err), 0) << err.str();
    return *options.output;
  }

  std::string Report(std::vector<std::string> words) {
    words.insert(words.begin(), "report");
    words.insert(words.end(), {"--protocol", protocol, "-o", html, "--force"});
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunVantiro(words, out, err), 0) << err.str();
    return ReadWholeFile(html);
  }

  vantiro::testing::TempFolder folder;
  std::string protocol = (folder / "duas.txt").string();
  std::string html = (folder / "relatorio.html").string();
};

// The texts between <tag> and </tag>, inner tags left out.
std::vector<std::string> Texts(const std::string& page, const std::string& tag) {
  std::vector<std::string> texts;
  const std::regex element("<" + tag + "(?: [^>]*)?>(.*?)</" + tag + ">");
  for (auto it = std::sregex_iterator(page.begin(), page.end(), element);
       it != std::sregex_iterator(); ++it) {
    texts.push_back(std::regex_replace((*it)[1].str(), std::regex("<[^>]*>"), ""));
  }
  return texts;
}

std::string MethodOf(const std::string& page) {
  const std::size_t at = page.find("<p class=\"metodo\">");
  if (at == std::string::npos) return {};
  return page.substr(at, page.find("</p>", at) - at);
}

TEST(ReportMethods, TheParagraphStatesTheVersionTheDateAndTheValuesUsed) {
  Tmethodfolder f;
  const std::string ana = f.Simulate("Ana", 1);
  const std::string again = f.Simulate("Ana", 2);
  struct Tcase {
    std::vector<std::string> words;
    std::string window;
    bool pooled;
  };
  const std::vector<Tcase> cases = {
      {{ana}, "12", false},
      {{ana, "--last", "8"}, "8", false},
      {{ana, again, "--last", "20"}, "20", true},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE("--last " + c.window);
    const std::string method = MethodOf(f.Report(c.words));
    ASSERT_FALSE(method.empty());
    EXPECT_NE(method.find("Os dados foram analisados com o Vantiro, versão " +
                          std::string(kVersion) + " (vantiro report), em "),
              std::string::npos)
        << method;
    EXPECT_TRUE(std::regex_search(
        method, std::regex("\\), em [0-9]{1,2} de (janeiro|fevereiro|março|abril|maio|junho|julho|"
                           "agosto|setembro|outubro|novembro|dezembro) de 20[0-9]{2}\\. ")))
        << method;
    const std::string& n = c.window;
    for (const std::string& part :
         {"nas últimas " + n + " tentativas de escolha livre",
          "essas " + n + " tentativas livres e as " + n + " anteriores",
          "a média das " + n + " últimas diferiu da média das " + n + " anteriores em no máximo "
          "1 s ou 10% desta",
          std::string("mais ou menos 0,5 s (meio passo da titulação, de 1 s) e um desvio padrão"),
          std::string("1/(1 + kD) = ½/(1 + k·af1) + ½/(1 + k·af2)"),
          std::string("passou de três vezes o menor")}) {
      EXPECT_NE(method.find(part), std::string::npos) << part << "\n" << method;
    }
    // The pooling of sessions, where sessions were pooled.
    EXPECT_EQ(method.find("a média das 6 últimas diferiu da média das 6 anteriores") !=
                  std::string::npos,
              c.pooled);
  }
}

// Every column and row heading of every table, and the terms the cells use, has its definition
// in the page's list of terms.
TEST(ReportMethods, EveryHeadingAndTermOfThePageIsDefinedOnIt) {
  Tmethodfolder f;
  // Two participants, one of them with two sessions: the group page, the summary, the sessions.
  const std::string page =
      f.Report({f.Simulate("Ana", 1), f.Simulate("Ana", 2), f.Simulate("Bia", 3)});
  const std::vector<std::string> defined = Texts(page, "dt");
  ASSERT_FALSE(defined.empty());
  const std::set<std::string> terms(defined.begin(), defined.end());
  std::set<std::string> headings;
  for (std::string heading : Texts(page, "th")) {
    heading = std::regex_replace(heading, std::regex("^Condição [0-9]+$"), "Condição");
    if (!heading.empty()) headings.insert(heading);
  }
  // The tables this page has: the per participant, the summary, a session's header and its
  // conditions with the times.
  for (const char* shown : {"Sessões", "AJUSTÁVEL nas livres", "Situação", "Pontos",
                            "Tempo de resposta (mediana)", "Estável entre as sessões"}) {
    EXPECT_TRUE(headings.count(shown)) << shown;
  }
  for (const std::string& heading : headings) {
    EXPECT_TRUE(terms.count(heading)) << "\"" << heading << "\" is not defined on the page";
  }
  // Terms the cells and the charts use.
  for (const char* word : {"FIXO", "AJUSTÁVEL", "af1", "elo A", "elo B", "intervalo",
                           "desvio padrão", "mal determinado", "nenhum k", "passo da titulação"}) {
    bool found = false;
    for (const std::string& term : defined) found = found || term.find(word) != std::string::npos;
    EXPECT_TRUE(found) << word;
  }
}

}  // namespace
}  // namespace vantiro::cli
