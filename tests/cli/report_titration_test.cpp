// What vantiro report says of a titration, through its page and its summary file: the window of
// the indifference point in whole titration steps, the point's interval, the settling rule, and
// the verdicts on k that the interval gives.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "command_line/dispatch.h"
#include "files/file_write.h"
#include "protocol_bytes.h"
#include "temp_folder.h"

namespace vantiro::cli {
namespace {

using vantiro::testing::Block;
using vantiro::testing::ProtocolBytes;

// One condition of 2 forced and 60 free trials with the fixed delays af1 and af2 and the
// adjustable delay starting at ajubase; a session of it by a simulated participant, and the
// report of that session.
struct Ttitration {
  Ttitration(const std::string& af1, const std::string& af2, const std::string& ajubase) {
    std::vector<Tblocktexts> blocks(62, Block(true, true, af1, af2, ajubase));
    blocks[0] = Block(true, false, af1, af2, ajubase);
    blocks[1] = Block(false, true, af1, af2, ajubase);
    WriteFileReplacing(protocol, ProtocolBytes(blocks));
  }

  // Runs simulate with these options, then report (with more options), and reads the summary's
  // one row into its columns. Gives false when a command fails.
  bool Run(const std::vector<std::string>& simulate, const std::vector<std::string>& report = {}) {
    std::vector<std::string> words = {"simulate", protocol, "-o", record, "--force"};
    words.insert(words.end(), simulate.begin(), simulate.end());
    std::ostringstream out;
    std::ostringstream err;
    if (RunVantiro(words, out, err) != 0) {
      ADD_FAILURE() << err.str();
      return false;
    }
    words = {"report", record, "--protocol", protocol, "-o", html, "--csv", csv, "--force"};
    words.insert(words.end(), report.begin(), report.end());
    if (RunVantiro(words, out, err) != 0) {
      ADD_FAILURE() << err.str();
      return false;
    }
    page = ReadWholeFile(html);
    const std::string table = ReadWholeFile(csv);
    const std::size_t rowAt = table.find("\r\n") + 2;
    const std::vector<std::string> names = Split(table.substr(0, rowAt - 2));
    const std::vector<std::string> values = Split(table.substr(rowAt, table.size() - rowAt - 2));
    row.clear();
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) row[names[i]] = values[i];
    return names.size() == values.size();
  }

  // The row's fields (none of them quoted here).
  static std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields(1);
    for (const char c : line) {
      if (c == ',') {
        fields.emplace_back();
      } else {
        fields.back() += c;
      }
    }
    return fields;
  }

  vantiro::testing::TempFolder folder;
  std::string protocol = (folder / "titulacao.txt").string();
  std::string record = (folder / "sessao.txt").string();
  std::string html = (folder / "relatorio.html").string();
  std::string csv = (folder / "resumo.csv").string();
  std::string page;
  std::map<std::string, std::string> row;
};

// A discounter with K = 1 on 2 and 20 s: the model's point is 4.25 s, and the staircase swings
// between 4 and 5 s for the whole session. Its point is their middle, whatever the window of whole
// steps, and the swing has settled.
TEST(ReportTitration, ASteadySwingAveragesToItsMiddleAndSettles) {
  Ttitration t("2", "20", "5");
  for (const char* last : {"4", "12", "20"}) {
    SCOPED_TRACE(std::string("--last ") + last);
    ASSERT_TRUE(t.Run({"--choose", "discount:1"}, {"--last", last}));
    EXPECT_EQ(t.row["indiferenca_s"], "4.5");
    EXPECT_EQ(t.row["tentativas_na_media"], last);
    EXPECT_EQ(t.row["estabilizou"], "sim");
  }
  // The interval: 4.5 ± (0.5 + the standard deviation of 4, 4, 5, 5, ... over 20 trials).
  EXPECT_EQ(t.row["indiferenca_min_s"], "3.487");
  EXPECT_EQ(t.row["indiferenca_max_s"], "5.513");
  EXPECT_NE(t.page.find("<td>4,5 s (intervalo: de 3,5 a 5,5 s), estabilizou (média de 20 "
                        "tentativas livres, desvio padrão 0,5 s; as 20 anteriores: 4,5 s)</td>"),
            std::string::npos);
}

// A participant who always takes FIXO holds the titration at its floor of 1 s: steady, but no
// indifference was found, and no k can be given there.
TEST(ReportTitration, ATitrationHeldAtItsFloorHasNotSettled) {
  Ttitration t("2", "20", "10");
  ASSERT_TRUE(t.Run({"--choose", "fixed"}));
  EXPECT_EQ(t.row["indiferenca_s"], "1");
  EXPECT_EQ(t.row["estabilizou"], "nao");
  EXPECT_EQ(t.row["k"], "");
  EXPECT_EQ(t.row["k_situacao"], "alem_de_qualquer_k");
  EXPECT_NE(t.page.find("<td>1,0 s (intervalo: de 0,5 a 1,5 s), não estabilizou (média de 12 "
                        "tentativas livres, desvio padrão 0,0 s; as 12 anteriores: 1,0 s)</td>"),
            std::string::npos);
}

TEST(ReportTitration, TheVerdictsOnKFollowFromThePointsInterval) {
  struct Tcase {
    const char* what;
    std::string af1, af2, ajubase, choose;
    std::string k, kMin, kMax, verdict;
    std::string html;  // what the page says of k
  };
  const std::vector<Tcase> cases = {
      // K = 0.05 on 2 and 40 s: the model's point is 12.2 s, the interval from 11.5 to 13.5 s.
      {"a k within 3×", "2", "40", "21", "discount:0.05", "0.05", "0.037", "0.059", "ajustado",
       "<td>0,05 por segundo (intervalo: de 0,037 a 0,059)</td>"},
      // K = 0.05 on 2 and 20 s: the point 8.5 s, the interval from 7.5 to 9.5 s.
      {"more than 3×", "2", "20", "11", "discount:0.05", "0.05", "0.023", "0.083",
       "mal_determinado", "<td>0,05 por segundo (intervalo: de 0,023 a 0,083) (mal "
                          "determinado)</td>"},
      // K = 0.5 on 5 and 15 s: the model's point, 7.92 s, lies above the harmonic mean 7.5 s,
      // but the staircase between 7 and 8 s averages to 7.5: no k at the point, yet one within
      // its interval.
      {"the point at the harmonic mean", "5", "15", "10", "discount:0.5", "", "0.14", "",
       "mal_determinado",
       "<td>nenhum k no ponto (intervalo: 0,14 ou mais) (mal determinado)</td>"},
      {"always AJUSTÁVEL", "2", "20", "11", "adjustable", "", "", "", "sem_desconto",
       "<td>nenhum k: o intervalo do ponto de indiferença fica na média de af1 e af2 ou acima "
       "(sem desconto, ou preferência pelo FIXO)</td>"},
      {"always FIXO", "2", "20", "11", "fixed", "", "", "", "alem_de_qualquer_k",
       "<td>nenhum k: o intervalo do ponto de indiferença fica na média harmônica de af1 e af2 "
       "ou abaixo (além de qualquer k)</td>"},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(c.what);
    Ttitration t(c.af1, c.af2, c.ajubase);
    ASSERT_TRUE(t.Run({"--choose", c.choose}));
    EXPECT_EQ(t.row["k"], c.k);
    EXPECT_EQ(t.row["k_min"], c.kMin);
    EXPECT_EQ(t.row["k_max"], c.kMax);
    EXPECT_EQ(t.row["k_situacao"], c.verdict);
    EXPECT_NE(t.page.find(c.html), std::string::npos) << t.page.substr(t.page.find("<th>k</th>"), 300);
  }
}

// The page defines every term it shows of the point and of k.
TEST(ReportTitration, ThePageDefinesItsTerms) {
  Ttitration t("5", "15", "10");
  ASSERT_TRUE(t.Run({"--choose", "discount:0.5"}));
  const std::size_t note = t.page.find("<p class=\"nota\">");
  ASSERT_NE(note, std::string::npos);
  const std::string text = t.page.substr(note, t.page.find("</p>", note) - note);
  for (const char* term :
       {"Ponto de indiferença:", "Desvio padrão:", "Intervalo:", "estabilizou quando",
        "poucas tentativas livres", "as 12 anteriores", "k:", "o intervalo de k",
        "\"nenhum k no ponto\"", "\"Sem desconto\"", "\"além de qualquer k\"",
        "\"mal determinado\"",
        "até a casa decimal"}) {
    EXPECT_NE(text.find(term), std::string::npos) << term << "\n" << text;
  }
}

}  // namespace
}  // namespace vantiro::cli
