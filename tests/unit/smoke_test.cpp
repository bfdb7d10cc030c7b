/*
 * Runs the program without parameters and expects the usage screen and exit code 0.
 */
#include <gtest/gtest.h>

#include "app/startup.h"
#include "test_machine.h"

TEST(Startup, HelpScreenEndsWithExitCodeZero) {
  TestMachine test(false);
  const app::ProgramOutcome outcome = app::RunProgram({});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(test.RowText(4, 1, 9), " Usage : ");
}
