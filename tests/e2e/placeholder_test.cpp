/*
 * Runs the built program without arguments and expects exit status 0.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(Program, HelpRunsAsACommand) {
  const std::string command = std::string(TIDEWELL_BINARY) + " > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
}
