// The command lines of the staged programs, run as child processes with no display: a program
// that tried to show a window there would fail in the window library instead of answering.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"
#include "temp_folder.h"
#include "version.h"

namespace vantiro::testing {
namespace {

std::string Joined(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) line += word + " ";
  return line;
}

TEST(ProgramCommandLine, EveryProgramPrintsTheProjectVersion) {
  for (const std::string program : {"tobrin", "lusket", "vantiro"}) {
    SCOPED_TRACE(program);
    const ProgramRun run = RunStagedProgram(program, {"--version"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, program + " " + std::string(kVersion) + "\n");
    EXPECT_EQ(run.err, "");
  }
}

TEST(ProgramCommandLine, WindowProgramsAnswerHelpAndRefuseWhatTheyCannotTake) {
  TempFolder folder;
  const std::string lab = folder.Base();
  const std::string file = (folder / "arquivo.txt").string();
  WriteBytes(file, "x");
  const std::vector<ExpectedAnswer> answers = {
      {{"--help"}, 0, "--pasta PASTA", ""},
      {{"-h"}, 0, "PASTA/registro", ""},
      {{"--fast"}, 2, "", "opção desconhecida: --fast"},
      {{"sessao.txt"}, 2, "", "argumento inesperado: \"sessao.txt\""},
      {{"--pasta"}, 2, "", "falta a pasta depois de --pasta"},
      {{"--pasta="}, 2, "", "falta a pasta depois de --pasta"},
      {{"--pasta", "/nonexistent/lab"}, 2, "", "a pasta \"/nonexistent/lab\" não existe"},
      {{"--pasta", file}, 2, "", "o caminho \"" + file + "\" não é uma pasta"},
      {{"--pasta", file + "/lab"}, 2, "", "a pasta \"" + file + "/lab\" não existe"},
      {{"--pasta", lab, "--pasta", lab}, 2, "", "mais de uma vez"},
      {{"--pasta=" + lab, "--pasta", lab}, 2, "", "mais de uma vez"},
      {{"--pasta", lab, "--janela"}, 2, "", "opção desconhecida: --janela"},
  };
  for (const std::string program : {"tobrin", "lusket"}) {
    for (const ExpectedAnswer& answer : answers) {
      const ProgramRun run = CheckAnswer(program, answer);
      if (answer.status != 0) {
        SCOPED_TRACE(program + " " + Joined(answer.args));
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind(program + ": ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("Uso: " + program + " [--pasta PASTA]"), std::string::npos);
      }
    }
  }
}

// The participant's screen is tobrin's alone; what can be told without the window system is
// refused before it is asked.
TEST(ProgramCommandLine, TobrinTakesTheScreenOptionsAndLusketDoesNot) {
  const std::vector<ExpectedAnswer> tobrin = {
      {{"--help"}, 0, "--tela N", ""},
      {{"--help"}, 0, "--telas", ""},
      {{"--tela"}, 2, "", "falta o número da tela depois de --tela"},
      {{"--tela="}, 2, "", "--tela pede o número de uma tela, a partir de 1: \"\""},
      {{"--tela", "0"}, 2, "", "--tela pede o número de uma tela, a partir de 1: \"0\""},
      {{"--tela", "-1"}, 2, "", "--tela pede o número de uma tela, a partir de 1: \"-1\""},
      {{"--tela", "2a"}, 2, "", "--tela pede o número de uma tela, a partir de 1: \"2a\""},
      {{"--tela", "99999"}, 2, "", "a partir de 1: \"99999\""},
      {{"--tela", "1", "--tela=2"}, 2, "", "a opção --tela foi dada mais de uma vez"},
      {{"--tela", "1", "--pasta"}, 2, "", "falta a pasta depois de --pasta"},
      // --telas lists and ends: an option beside it could not be used.
      {{"--telas", "--tela", "5"}, 2, "", "--telas não se combina com --tela: só lista as telas e termina"},
      {{"--tela=1", "--telas"}, 2, "", "--telas não se combina com --tela"},
      {{"--telas", "--pasta", "/tmp"}, 2, "", "--telas não se combina com --pasta"},
  };
  for (const ExpectedAnswer& answer : tobrin) {
    const ProgramRun run = CheckAnswer("tobrin", answer);
    if (answer.status != 0) {
      SCOPED_TRACE(Joined(answer.args));
      EXPECT_EQ(run.out, "");
      EXPECT_NE(run.err.find("Uso: tobrin [--pasta PASTA] [--tela N]\n     tobrin --telas\n"),
                std::string::npos)
          << run.err;
    }
  }
  const std::vector<ExpectedAnswer> lusket = {
      {{"--tela", "1"}, 2, "", "opção desconhecida: --tela"},
      {{"--telas"}, 2, "", "opção desconhecida: --telas"},
  };
  for (const ExpectedAnswer& answer : lusket) CheckAnswer("lusket", answer);
  EXPECT_EQ(RunStagedProgram("lusket", {"--help"}).out.find("--tela"), std::string::npos);
}

#ifndef _WIN32
// A Windows program always has its session's desktop; a missing display is X's.
// Started where no window can be shown, each window program says so and ends like a refused
// command line; the window system's own abort (status 134) would end it without a word.
TEST(ProgramCommandLine, WindowProgramsSayWhenNoDisplayIsFound) {
  TempFolder folder;
  struct Tnodisplay {
    std::vector<std::string> args;
    std::vector<std::string> environment;
    std::string why;
  };
  const std::vector<Tnodisplay> cases = {
      {{}, {}, "a variável DISPLAY não está definida"},
      {{"--pasta", folder.Base()}, {}, "a variável DISPLAY não está definida"},
      {{}, {"DISPLAY="}, "a variável DISPLAY não está definida"},
      {{}, {"QT_QPA_PLATFORM=xcb"}, "a variável DISPLAY não está definida"},
      // A display number that no server answers on.
      {{}, {"DISPLAY=:59873"},
       "não foi possível conectar ao servidor gráfico DISPLAY=\":59873\""},
  };
  for (const std::string program : {"tobrin", "lusket"}) {
    for (const Tnodisplay& c : cases) {
      SCOPED_TRACE(program + " " + Joined(c.args) + Joined(c.environment));
      const ProgramRun run = RunStagedProgram(program, c.args, folder.Base(), c.environment);
      EXPECT_EQ(run.status, 2) << run.err;
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, program + ": nenhuma tela gráfica encontrada: " + c.why +
                             "; o programa precisa de uma sessão gráfica\n");
    }
  }
}
#endif  // _WIN32

}  // namespace
}  // namespace vantiro::testing
