// What vantiro simulate prints: a line per trial under a heading, then the session's length.
#include "simulate/session_report.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vantiro::cli {
namespace {

TEST(SessionReport, TrialsInColumnsThenTheLength) {
  struct Case {
    Tsessionoutcome::Kind kind;
    std::int64_t lengthMs;
    std::string lastLine;
  };
  const std::vector<Case> cases = {
      {Tsessionoutcome::Kind::kEnded, 312000, "Duração da sessão: 312 s"},
      {Tsessionoutcome::Kind::kEnded, 8200, "Duração da sessão: 8,2 s"},
      {Tsessionoutcome::Kind::kEnded, 1050, "Duração da sessão: 1,05 s"},
      {Tsessionoutcome::Kind::kFailed, 7, "Duração da sessão: 0,007 s (a sessão não chegou ao fim)"},
  };
  for (const Case& c : cases) {
    Tsessionoutcome outcome;
    outcome.kind = c.kind;
    outcome.trials = {{1, 1, 5, true, 10}, {12, 2, -3, false, 9}};
    std::ostringstream out;
    WriteSessionReport(outcome, c.lengthMs, out);
    // Columns are counted in characters: "AJUSTÁVEL" and "ajustável" take one place a letter.
    EXPECT_EQ(out.str(),
              "tentativa  escolha      atraso  resultado  atraso ajustável\n"
              "        1  FIXO              5  correto                  10\n"
              "       12  AJUSTÁVEL        -3  errado                    9\n" +
                  c.lastLine + "\n");
  }
}

}  // namespace
}  // namespace vantiro::cli
