/*
 * Runs the program through RunStagedProgram, then compares its exit status and searches each
 * output for the expected text; an empty expected text matches whatever was written.
 */
#include "program_run.h"

#include <gtest/gtest.h>

namespace vantiro::testing {

ProgramRun CheckAnswer(const std::string& program, const ExpectedAnswer& answer) {
  std::string line = program;
  for (const std::string& arg : answer.args) line += " " + arg;
  SCOPED_TRACE(line);
  ProgramRun run = RunStagedProgram(program, answer.args);
  EXPECT_EQ(run.status, answer.status) << run.err;
  EXPECT_NE(run.out.find(answer.inOut), std::string::npos) << run.out;
  EXPECT_NE(run.err.find(answer.inErr), std::string::npos) << run.err;
  return run;
}

}  // namespace vantiro::testing
