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
      {{"--pasta", file}, 2, "", "não existe"},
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

}  // namespace
}  // namespace vantiro::testing
