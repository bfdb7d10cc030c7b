/*
 * Checks how an ActivityLog stamps a line with the date, time and node number, and where the line
 * goes: to the end of the named file, to the console when no name is set, or nowhere when the file
 * can't be written. The file names are relative and land in a scratch folder. The test clock moves
 * only when a test moves it, so whole lines can be compared.
 */
#include "runenv/door_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/files/file_append.h"
#include "scratch_directory.h"
#include "test_machine.h"
#include "unprivileged_user.h"

namespace {

using testkit::ReadBytes;
using testkit::ScratchDirectory;
using testkit::TestMachine;
using testkit::WriteBytes;
namespace unprivileged = testkit::unprivileged;

class DoorLogTest : public ::testing::Test {
 protected:
  TestMachine test;  // 5 January 1995, 09:03:07
  ScratchDirectory folder;
  // Must stay below test: members are initialized in the order they are declared, and this one is
  // built from test.machine.
  runenv::ActivityLog log{test.machine};
};

// The node is padded to two digits but never cut, so 1 gives RA01 and 255 gives RA255.
TEST_F(DoorLogTest, LineLayoutAndNodeField) {
  const struct {
    std::uint8_t node;
    const char* line;
  } cases[] = {
      {1, "> 05-Jan 09:03:07 RA01 Started"},    {9, "> 05-Jan 09:03:07 RA09 Started"},
      {10, "> 05-Jan 09:03:07 RA10 Started"},   {100, "> 05-Jan 09:03:07 RA100 Started"},
      {255, "> 05-Jan 09:03:07 RA255 Started"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(runenv::BuildLogLine("Started", c.node, test.machine.SystemClock().Now()), c.line);
  }
}

TEST_F(DoorLogTest, DateFieldIsDayThenMonthName) {
  const struct {
    platform::ClockReading at;
    const char* line;
  } cases[] = {
      {{1995, 12, 1, 23, 59, 58, 99}, "> 01-Dec 23:59:58 RA01 x"},
      {{2000, 2, 29, 0, 0, 0, 0}, "> 29-Feb 00:00:00 RA01 x"},
      {{2026, 7, 31, 12, 0, 5, 0}, "> 31-Jul 12:00:05 RA01 x"},
  };
  for (const auto& c : cases) {
    test.clock.Set(c.at);
    EXPECT_EQ(runenv::BuildLogLine("x", 1, test.machine.SystemClock().Now()), c.line);
  }
}

// The marker matches in either case, and the number goes in without padding: node 1 gives
// LOG1.TXT, although its lines say RA01. A second marker stays as it is, so A*N*N.LOG becomes
// A3*N.LOG.
TEST_F(DoorLogTest, NodeNumberReplacesOnlyTheFirstStarN) {
  const struct {
    const char* name;
    std::uint8_t node;
    const char* path;
  } cases[] = {
      {"LOG*N.TXT", 1, "LOG1.TXT"},
      {"LOG*N.TXT", 12, "LOG12.TXT"},
      {"logs/node*n.log", 1, "logs/node1.log"},  // the configured case stays
      {"A*N*N.LOG", 3, "A3*N.LOG"},
      {"a*n*N.log", 3, "a3*N.log"},
      {"plain.log", 5, "plain.log"},
      {"*", 1, "*"},
      {"", 1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(runenv::LogPathForNode(c.name, c.node), c.path);
}

TEST_F(DoorLogTest, CreatesTheLogThenAppendsToIt) {
  log.SetLogFileName("Node*n.Log");
  log.DoorLog("Started");
  // 61 seconds take the time from 09:03:07 to 09:04:08, which shows that each line reads the clock
  // afresh.
  test.clock.Advance(61'000);
  // An empty text still makes a line: the stamp, its closing space and the line end.
  log.DoorLog("");
  EXPECT_EQ(ReadBytes("Node1.Log"),
            "> 05-Jan 09:03:07 RA01 Started\r\n"
            "> 05-Jan 09:04:08 RA01 \r\n");
  EXPECT_FALSE(std::filesystem::exists("NODE1.LOG"));
}

TEST_F(DoorLogTest, TheLogsNodeNamesItsFileAndStampsItsLines) {
  log.SetNodeNumber(12);
  log.SetLogFileName("Node*n.Log");
  log.DoorLog("Started");
  EXPECT_EQ(ReadBytes("Node12.Log"), "> 05-Jan 09:03:07 RA12 Started\r\n");
}

// The node may be set after the name: the line goes to the node's file all the same.
TEST_F(DoorLogTest, ANodeSetAfterTheNameNamesTheFile) {
  log.SetLogFileName("Node*n.Log");
  log.SetNodeNumber(7);
  log.DoorLog("Started");
  EXPECT_EQ(ReadBytes("Node7.Log"), "> 05-Jan 09:03:07 RA07 Started\r\n");
  // The marker has to stay in the stored name until a line is written; filling it in when the name
  // is set would use the starting node, 1.
  EXPECT_FALSE(std::filesystem::exists("Node1.Log"));
}

TEST_F(DoorLogTest, AnExistingLogIsNeverTruncated) {
  WriteBytes("board.log", "earlier line without end");
  log.SetLogFileName("board.log");
  log.DoorLog("Started");
  // The log does not supply the line end that was lacking, so the new line follows directly on the
  // old text.
  EXPECT_EQ(ReadBytes("board.log"), "earlier line without end> 05-Jan 09:03:07 RA01 Started\r\n");
}

TEST_F(DoorLogTest, TextIsWrittenWholeUpTo255Characters) {
  log.SetLogFileName("long.log");
  const std::string text(255, 'x');
  log.DoorLog(text);
  // Only the first 255 characters are kept and the other 45 are dropped; the line end is still
  // written.
  log.DoorLog(std::string(300, 'y'));
  log.DoorLog("tab\there\x1B[0m");
  const std::string written = ReadBytes("long.log");
  const std::string first = "> 05-Jan 09:03:07 RA01 " + text;
  // The limit covers the text alone: the 23 characters of the stamp come on top, 23 + 255 = 278.
  EXPECT_EQ(first.size(), 278u);
  const std::string second = "> 05-Jan 09:03:07 RA01 " + std::string(255, 'y');
  EXPECT_EQ(written,
            first + "\r\n" + second + "\r\n" + "> 05-Jan 09:03:07 RA01 tab\there\x1B[0m\r\n");
}

TEST_F(DoorLogTest, EmptyNameShowsTheLineOnTheConsole) {
  // Without a terminal the console also keeps a plain text copy, so the line can be checked there
  // and on the screen.
  TestMachine plain(false);
  const runenv::ActivityLog plainLog(plain.machine);
  plainLog.DoorLog("TideWell (Help) Finished ");
  EXPECT_EQ(plain.display.PlainTextSeen(), "> 05-Jan 09:03:07 RA01 TideWell (Help) Finished \n");
  EXPECT_EQ(plain.RowText(1, 1, 48), "> 05-Jan 09:03:07 RA01 TideWell (Help) Finished ");
  EXPECT_EQ(plain.Screen().cursorRow, 2);
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(DoorLogTest, MissingFolderLosesTheLineAndNothingElse) {
  log.SetLogFileName("no-such-folder/board.log");
  log.DoorLog("Started");
  // The folder is not created for the log, and DoorLog returns as usual.
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  // The next file operation is untouched by the lost line.
  EXPECT_TRUE(platform::AppendToFile("next.txt", "ok").Ok());
  EXPECT_EQ(ReadBytes("next.txt"), "ok");
}

TEST_F(DoorLogTest, ReadOnlyLogIsLeftAloneForAnUnprivilegedUser) {
  SKIP_UNLESS_MODES_BIND();
  WriteBytes("board.log", "kept\r\n");
  chmod("board.log", 0444);
  log.SetLogFileName("board.log");
  // File modes do not hold root back, so the write is tried as an unprivileged user. The append
  // inside shows that the refused line does not disturb the next file operation.
  EXPECT_TRUE(unprivileged::Check([&] {
    log.DoorLog("Started");
    return platform::AppendToFile("next.txt", "ok").Ok();
  }));
  EXPECT_EQ(ReadBytes("board.log"), "kept\r\n");
  EXPECT_EQ(ReadBytes("next.txt"), "ok");
}

}  // namespace
