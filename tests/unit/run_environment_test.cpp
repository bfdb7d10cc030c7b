#include "runenv/run_environment.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "pc_keys.h"
#include "runenv/door_log.h"
#include "scratch_directory.h"
#include "test_machine.h"

namespace fs = std::filesystem;

namespace {

using testkit::Char;
using testkit::ScratchDirectory;
using testkit::TestMachine;

TEST(DoorExitHandler, MakesTheStartDirectoryCurrentAgain) {
  TestMachine test;
  ScratchDirectory start;
  fs::create_directory("elsewhere");
  const runenv::RunEnvironment environment(test.machine);
  EXPECT_EQ(environment.StartDir(), start.Path().string());
  EXPECT_EQ(environment.log.NodeNumber(), 1);
  EXPECT_TRUE(environment.log.LogFileName().Empty());
  fs::current_path("elsewhere");
  environment.DoorExitHandler();
  EXPECT_EQ(fs::current_path(), start.Path());
}

TEST(DoorExitHandler, RootStartDirectory) {
  TestMachine test;
  ScratchDirectory scratch;
  fs::current_path("/");
  const runenv::RunEnvironment environment(test.machine);
  EXPECT_EQ(environment.StartDir(), "/");
  fs::current_path(scratch.Path());
  environment.DoorExitHandler();
  EXPECT_EQ(fs::current_path(), fs::path("/"));
}

// The start directory only matters to this process: when it has gone, the end goes on quietly
// and the program keeps the exit code it was ending with.
TEST(DoorExitHandler, RemovedStartDirectoryEndsQuietly) {
  TestMachine test;
  ScratchDirectory scratch;
  fs::create_directory("gone");
  fs::current_path("gone");
  const runenv::RunEnvironment environment(test.machine);
  fs::current_path(scratch.Path());
  fs::remove("gone");
  EXPECT_NO_THROW(environment.DoorExitHandler());
  EXPECT_EQ(fs::current_path(), scratch.Path());
}

TEST(DoorDelay, WaitsOnTheMachineClock) {
  TestMachine test;
  runenv::DoorDelay(test.machine, 0);
  EXPECT_EQ(test.clock.SleptMilliseconds(), 0);
  EXPECT_EQ(test.display.Shows(), 0);
  runenv::DoorDelay(test.machine, 100);
  EXPECT_EQ(test.clock.SleptMilliseconds(), 100);
  // The screen is brought up to date before the wait, and typed keys stay for the next read.
  EXPECT_EQ(test.display.Shows(), 1);
  test.keys.Type(Char('a'));
  runenv::DoorDelay(test.machine, 65535);
  EXPECT_EQ(test.clock.SleptMilliseconds(), 100 + 65535);
  EXPECT_EQ(test.keys.KeysLeft(), 1u);
}

}  // namespace
