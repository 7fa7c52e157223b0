// Why a session stopped before its end, as vantiro table and report tell it from the timing
// file's sessao_parada row: the block, the protocol's line when one failed, and the error box's
// text; nothing when the session went on after the stop, when it reached its end, or when the
// timing file is older than the row (or damaged there).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "command_line/dispatch.h"
#include "files/file_write.h"
#include "protocol_bytes.h"
#include "record_bytes.h"
#include "table_run.h"

namespace vantiro::cli {
namespace {

using namespace vantiro::cli::testing;
using vantiro::testing::Block;
using vantiro::testing::ProtocolBytes;

// The first rows of a session whose first trial was answered, lines 2 to 6 of the file.
const std::vector<std::string> kFirstRows = {
    "1,,inicio_sessao,0.000,programa,",
    "1,,pagina,15.250,pintura,inst",
    "1,,clique_instrucoes,2015.500,x11,",
    "1,1,pagina,2031.000,pintura,elo1",
    "1,1,pagina,9000.000,pintura,correto",
};
const std::string kStop =
    "1,1,sessao_parada,12000.000,programa,2;12;'1O' is not a valid integer value.";
const std::string kError = "1,1,erro,12000.100,programa,'1O' is not a valid integer value.";

std::string TimingBytes(const std::vector<std::string>& rows) {
  std::string bytes = "sessao,tentativa,evento,t_ms,fonte,detalhe\r\n";
  for (const std::string& row : kFirstRows) bytes += row + "\r\n";
  for (const std::string& row : rows) bytes += row + "\r\n";
  return bytes;
}

class TableStop : public TableCommand {};

TEST_F(TableStop, SaysWhyEachSessionStoppedWhenTheTimingFileTellsIt) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;  // from line 7 of the timing file
    bool ended;                     // the record has the session's end lines
    std::vector<std::string> timingWarnings;  // "LINE: aviso: TEXT"
  };
  const std::string why =
      "a sessão 1 parou no bloco 2, linha 12 do protocolo, com a mensagem: '1O' is not a valid "
      "integer value.";
  const std::vector<Case> cases = {
      {"a value of the protocol that could not be read", {kStop, kError}, false,
       {"7: aviso: " + why}},
      {"held after the stop", {kStop, kError, "1,1,pausa,13000.000,programa,",
                               "1,1,retomada,14000.000,programa,"}, false,
       {"7: aviso: " + why}},
      {"a failure of no line of the protocol, its text holding ;",
       {"1,1,sessao_parada,12000.000,programa,1;;Cannot open file /p/a;b/3.bmp.",
        "1,1,erro,12000.000,programa,Cannot open file /p/a;b/3.bmp."},
       false,
       {"7: aviso: a sessão 1 parou no bloco 1, com a mensagem: Cannot open file /p/a;b/3.bmp."}},
      {"the session went on after the stop", {kStop, kError, "1,1,pagina,15000.000,pintura,elo1"},
       false, {}},
      {"the session reached its end after the stop",
       {kStop, kError, "1,2,pagina,15000.000,pintura,elo1", "1,2,fim_sessao,20000.000,programa,"},
       true, {}},
      {"an older timing file, without the row", {kError}, false, {}},
      {"a damaged row", {"1,1,sessao_parada,12000.000,programa,bloco 2;12;x", kError}, false,
       {"7: aviso: detalhe inválido \"bloco 2;12;x\" para o evento sessao_parada; a linha foi "
        "ignorada"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string record =
        File("P01.txt", RecordOf({"Vantiro 1.0"}) + Header("P01") + Trial(1, true, 1, 1, 2) +
                            (c.ended ? Trial(2, true, 1, 1, 2) + End() : std::string()));
    const std::string timing = File("P01.tempos.csv", TimingBytes(c.rows));
    std::vector<std::string> expected;
    if (!c.ended) {
      expected.push_back(
          record + ":2: aviso: a sessão não chegou ao fim (faltam as linhas de fim de sessão)");
    }
    for (const std::string& warning : c.timingWarnings) expected.push_back(timing + ":" + warning);
    const Tresult result = Run({record});
    EXPECT_EQ(result.errLines, expected);
    EXPECT_EQ(result.status, expected.empty() ? 0 : 1);
  }
}

// Each start writes a header, one that saw no trial too, and the timing file numbers it: a
// session is told why it stopped from the rows of its own start, not of the one before it.
TEST_F(TableStop, ASessionAfterAStartWithoutTrialsIsToldOnlyItsOwnStop) {
  const std::string record = File("P01.txt", RecordOf({"Vantiro 1.0"}) + Header("P01") +
                                                 Header("P01") + Trial(1, true, 1, 1, 2));
  // The first start stopped at the click on the instructions; the second was closed, or stopped.
  const std::vector<std::string> first = {
      "1,,inicio_sessao,0.000,programa,",
      "1,,pagina,15.250,pintura,inst",
      "1,,clique_instrucoes,2015.500,x11,",
      "1,,sessao_parada,2015.600,programa,1;4;'1O' is not a valid integer value.",
      "1,,erro,2015.700,programa,'1O' is not a valid integer value.",
      "2,,inicio_sessao,0.000,programa,",
      "2,,pagina,15.250,pintura,inst",
      "2,,clique_instrucoes,2015.500,x11,",
      "2,1,pagina,2031.000,pintura,elo1",
  };
  struct Case {
    const char* what;
    std::vector<std::string> last;  // the second start's last rows, from line 11
    std::vector<std::string> timingWarnings;
  };
  const std::vector<Case> cases = {
      {"closed in the middle", {}, {}},
      {"stopped",
       {"2,1,sessao_parada,9000.000,programa,2;;Cannot open file x.",
        "2,1,erro,9000.100,programa,Cannot open file x."},
       {":11: aviso: a sessão 1 parou no bloco 2, com a mensagem: Cannot open file x."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = "sessao,tentativa,evento,t_ms,fonte,detalhe\r\n";
    for (const std::string& row : first) bytes += row + "\r\n";
    for (const std::string& row : c.last) bytes += row + "\r\n";
    const std::string timing = File("P01.tempos.csv", bytes);
    std::vector<std::string> expected = {
        record + ":2: aviso: sessão sem tentativas: não conta como sessão",
        record + ":8: aviso: a sessão não chegou ao fim (faltam as linhas de fim de sessão)"};
    for (const std::string& warning : c.timingWarnings) expected.push_back(timing + warning);
    EXPECT_EQ(Run({record}).errLines, expected);
  }
}

// A session that simulate stopped, as tobrin's would: the report's header says why it stopped.
TEST(ReportStop, TheSessionsSituationSaysWhyItStopped) {
  vantiro::testing::TempFolder folder;
  std::filesystem::create_directories(folder / "protocolos");
  std::filesystem::create_directories(folder / "registro");
  const std::string protocol = (folder / "protocolos" / "p.txt").string();
  WriteFileReplacing(protocol, ProtocolBytes({Block(true, true, "1", "1", "1"),
                                              Block(true, true, "1O", "1", "1")}));
  const std::string record = (folder / "registro" / "s.txt").string();
  const std::string html = (folder / "relatorio.html").string();
  auto run = [](std::vector<std::string> words) {
    std::ostringstream out;
    std::ostringstream err;
    return RunVantiro(words, out, err);
  };
  ASSERT_EQ(run({"simulate", protocol, "-o", record}), 1) << "the session stops";

  struct Case {
    const char* what;
    bool withTimes;
    std::string situation;
  };
  const Case cases[] = {
      {"with the timing file", true,
       "a sessão parou no bloco 2, linha 12 do protocolo, com a mensagem: '1O' is not a valid "
       "integer value."},
      {"without it", false, "a sessão não chegou ao fim"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.withTimes) std::filesystem::remove(folder / "registro" / "s.tempos.csv");
    EXPECT_EQ(run({"report", record, "-o", html, "--force"}), 1);
    const std::string page = ReadWholeFile(html);
    EXPECT_NE(page.find("<th>Situação</th><td>" + c.situation + "</td>"), std::string::npos)
        << page.substr(0, 4000);
  }
}

}  // namespace
}  // namespace vantiro::cli
