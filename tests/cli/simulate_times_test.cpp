// vantiro simulate's timing file: beside the record it writes, every event at its moment on the
// virtual clock, the clicks after the participant's reaction time and each page once the call
// that asked for it is over.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "protocol_bytes.h"
#include "simulate/simulate_command.h"
#include "temp_folder.h"

namespace vantiro::cli {
namespace {

using vantiro::testing::Block;
using vantiro::testing::ProtocolBytes;
using vantiro::testing::ReadBytes;
using vantiro::testing::TempFolder;
using vantiro::testing::WriteBytes;

struct Simulated {
  int status = -1;
  std::string record;
  std::string timing;
};

Simulated Simulate(const std::string& protocolText, const std::string& start = {}) {
  TempFolder folder;
  const std::string protocol = (folder / "p.txt").string();
  WriteBytes(protocol, protocolText);
  Tsimulateoptions options;
  options.protocol = protocol;
  options.reactionMs = 500;
  if (!start.empty()) options.start = start;
  options.output = (folder / "s.txt").string();
  std::ostringstream out;
  std::ostringstream err;
  Simulated simulated;
  simulated.status = RunSimulate(options, out, err);
  simulated.record = ReadBytes(folder / "s.txt");
  simulated.timing = ReadBytes(folder / "s.tempos.csv");
  return simulated;
}

TEST(SimulateTimes, EveryEventOfASmallSessionAtItsVirtualMoment) {
  const Simulated simulated =
      Simulate(ProtocolBytes({Block(true, true, "1", "2", "2"),
                              Block(true, false, "1", "1", "1", false, true)}));
  ASSERT_EQ(simulated.status, 0);
  EXPECT_EQ(simulated.timing,
          "sessao,tentativa,evento,t_ms,fonte,detalhe\r\n"
          // The session's start (--start's default), as a local date and time.
          "1,,inicio_sessao,0.000,virtual,2026-01-05T10:00:00\r\n"
          "1,,pagina,0.000,virtual,inst\r\n"
          // The participant clicks 500 ms after each page.
          "1,,clique_instrucoes,500.000,virtual,\r\n"
          // Each block put in force, its eight lines as the session read them.
          "1,1,bloco,500.000,virtual,\"---tentativa 1\r\nsim\r\nsim\r\n1\r\n2\r\n2\r\nnao\r\nnao\"\r\n"
          "1,1,pagina,500.000,virtual,elo1\r\n"
          "1,1,escolha,1000.000,virtual,FIXO;livre\r\n"
          "1,1,inicio_espera,1000.000,virtual,2\r\n"
          "1,1,pagina,1000.000,virtual,aguarde\r\n"
          // The 1000 ms timer, started at the choice.
          "1,1,fim_espera,3000.000,virtual,2\r\n"
          "1,1,inicio_tarefa,3000.000,virtual,8\r\n"
          "1,1,pagina,3000.000,virtual,eloA\r\n"
          "1,1,clique_numero,3500.000,virtual,6;conta\r\n"
          "1,1,clique_numero,4000.000,virtual,2;conta\r\n"
          "1,1,resposta,4000.000,virtual,correto;6;2\r\n"
          "1,1,pagina,4000.000,virtual,telabranca\r\n"
          // One tick of blank page after a right answer.
          "1,1,pagina,5000.000,virtual,correto\r\n"
          // Three ticks of feedback; block 2 ends condition 1.
          "1,2,bloco,8000.000,virtual,\"---tentativa 2\r\nsim\r\nnao\r\n1\r\n1\r\n1\r\nnao\r\nsim\"\r\n"
          "1,2,inicio_pausa,8000.000,virtual,1\r\n"
          "1,2,pagina,8000.000,virtual,intercond\r\n"
          "1,2,fim_pausa,9000.000,virtual,1\r\n"
          "1,2,pagina,9000.000,virtual,elo1\r\n"
          "1,2,escolha,9500.000,virtual,FIXO;forcada\r\n"
          "1,2,inicio_espera,9500.000,virtual,1\r\n"
          "1,2,pagina,9500.000,virtual,aguarde\r\n"
          "1,2,fim_espera,10500.000,virtual,1\r\n"
          "1,2,inicio_tarefa,10500.000,virtual,4\r\n"
          "1,2,pagina,10500.000,virtual,eloA\r\n"
          "1,2,clique_numero,11000.000,virtual,1;conta\r\n"
          "1,2,clique_numero,11500.000,virtual,3;conta\r\n"
          "1,2,resposta,11500.000,virtual,correto;1;3\r\n"
          "1,2,pagina,11500.000,virtual,telabranca\r\n"
          "1,2,pagina,12500.000,virtual,correto\r\n"
          "1,2,fim_sessao,15500.000,virtual,\r\n"
          "1,2,pagina,15500.000,virtual,fim\r\n");
  // The record tells the same trials.
  EXPECT_NE(simulated.record.find("Tentativa 1\r\nEscolha: FIXO\r\nAtraso: 2\r\nSoma: 8\r\n"
                                  "Escolheu 6 e 2 (correto)\r\n"),
            std::string::npos);
  EXPECT_NE(simulated.record.find("Tentativa 2\r\nEscolha: FIXO\r\nAtraso: 1\r\nSoma: 4\r\n"
                                  "Escolheu 1 e 3 (correto)\r\n"),
            std::string::npos);
}

// The start row dates the session by --start, the moment the record's start line is stamped with.
TEST(SimulateTimes, TheStartRowHoldsTheSessionsStartInIsoForm) {
  const Simulated simulated =
      Simulate(ProtocolBytes({Block(true, true, "1", "2", "2")}), "2011-03-04T22:05:31");
  ASSERT_EQ(simulated.status, 0);
  EXPECT_TRUE(simulated.timing.starts_with("sessao,tentativa,evento,t_ms,fonte,detalhe\r\n"
                                           "1,,inicio_sessao,0.000,virtual,2011-03-04T22:05:31\r\n"))
      << simulated.timing;
}

// The stop names the block being put in force and the protocol's line that could not be read.
TEST(SimulateTimes, ASessionThatFailsEndsWithWhereItStoppedAndTheErrorBoxText) {
  const Simulated simulated = Simulate(
      ProtocolBytes({Block(true, true, "1", "1", "1"), Block(true, true, "x", "1", "1")}));
  ASSERT_EQ(simulated.status, 1);
  EXPECT_TRUE(simulated.timing.ends_with(
      "1,1,pagina,4000.000,virtual,correto\r\n"
      "1,1,sessao_parada,7000.000,virtual,2;12;'x' is not a valid integer value.\r\n"
      "1,1,erro,7000.000,virtual,'x' is not a valid integer value.\r\n"))
      << simulated.timing;
}

}  // namespace
}  // namespace vantiro::cli
