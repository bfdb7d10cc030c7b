/*
 * Runs the whole program on a simulated machine and checks how it starts and ends: exit code,
 * screen, error report and the lines left in the log. Each test gets a scratch directory as its
 * current directory, so the relative names used here, among them Tidewell.cfg and board.log, land
 * there. A test usually writes a configuration, queues keys for windows that wait, runs the
 * program and then reads the screen or the log.
 */
#include "app/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "golden_file.h"
#include "pc_keys.h"
#include "program_on.h"
#include "runenv/door_log.h"
#include "scratch_directory.h"
#include "test_machine.h"
#include "unprivileged_user.h"

namespace fs = std::filesystem;

namespace {

using testkit::kEsc;
using testkit::ReadBytes;
using testkit::ScratchDirectory;
using testkit::TestMachine;
using testkit::WriteBytes;
namespace unprivileged = testkit::unprivileged;

// The time is the simulated clock's start time, which is why the log can be compared byte for
// byte.
const std::string kStartLine = "> 05-Jan 09:03:07 RA01 TideWell Version 1.00\xE1 Firing Up\r\n";
const std::string kHelpLine = "> 05-Jan 09:03:07 RA01 TideWell (Help) Finished \r\n";

class StartupTest : public ::testing::Test {
 protected:
  // The fifth line names the log file; the tests read their results back through that name.
  static void WriteConfig(const std::string& logFile) {
    WriteBytes("Tidewell.cfg", "10\r\n13\r\nNEWS.ANS\r\nNEWS.ASC\r\n" + logFile + "\r\n");
  }
  // Screen, keys and clock carry over from one Run to the next within a test, as they share the
  // fixture's machine.
  runenv::CommandOutcome Run(const std::vector<std::string>& parameters) {
    return testkit::RunProgramOn(test.machine, parameters);
  }

  TestMachine test;
  ScratchDirectory folder;
};

TEST_F(StartupTest, HelpWordsShowHelpAndLogBothLines) {
  const char* const words[] = {"?", "-?", "help", "HELP", "/?"};
  // Starts with one empty command line, so the run without parameters is tested along with the
  // five words.
  std::vector<std::vector<std::string>> commandLines{{}};
  // CREATE after the help word shows that the first word alone decides.
  for (const char* word : words) commandLines.push_back({word, "CREATE"});
  WriteConfig("board.log");
  for (const auto& parameters : commandLines) {
    // Removes the log of the run before, so the comparison below sees this run's lines only.
    fs::remove("board.log");
    const runenv::CommandOutcome outcome = Run(parameters);
    const std::string first = parameters.empty() ? "(none)" : parameters[0];
    EXPECT_EQ(runenv::ExitNumber(outcome.exitCode), 0) << first;
    EXPECT_EQ(outcome.report, "") << first;
    EXPECT_EQ(test.RowText(4, 1, 9), " Usage : ") << first;
    EXPECT_EQ(ReadBytes("board.log"), kStartLine + kHelpLine) << first;
  }
}

TEST_F(StartupTest, HelpScreenRowsAndColors) {
  WriteConfig("board.log");
  Run({});
  std::array<std::string, 17> rows{" TideWell Version 1.00\xE1 BulletinBoard-News Compiler ", "",
                                   ""};
  const std::vector<std::string> usage = testkit::GoldenLines("help/usage_rows.txt");
  // The copy fills rows[3] to rows[15], so rows[16] stays empty: that is screen row 17, where the
  // cursor rests after the help.
  ASSERT_EQ(usage.size(), 13u);
  std::copy(usage.begin(), usage.end(), rows.begin() + 3);
  for (int row = 1; row <= 17; ++row) {
    if (row == 2) {
      EXPECT_EQ(test.RowText(2, 1, 1), " ");
      EXPECT_NE(test.RowText(2, 2, 1), " ");  // the credit line starts after one blank
      continue;
    }
    const std::string& text = rows[row - 1];
    EXPECT_EQ(test.RowText(row), text + std::string(80 - text.size(), ' ')) << "row " << row;
  }
  EXPECT_EQ(test.AttributeAt(2, 1), 14);
  EXPECT_EQ(test.AttributeAt(2, 2), 11);
  EXPECT_EQ(test.AttributeAt(2, 4), 7);
  EXPECT_EQ(test.AttributeAt(7, 16), 7);
  EXPECT_EQ(test.Screen().cursorRow, 17);
}

TEST_F(StartupTest, WithoutConfigurationTheHelpLogLineGoesToTheConsole) {
  // A machine without a terminal and a folder without Tidewell.cfg: there is no log name, so the
  // line goes to row 17, where the help left the cursor.
  TestMachine plain(false);
  const runenv::CommandOutcome outcome = testkit::RunProgramOn(plain.machine, {});
  EXPECT_EQ(runenv::ExitNumber(outcome.exitCode), 0);
  const std::string logLine = "> 05-Jan 09:03:07 RA01 TideWell (Help) Finished ";
  EXPECT_EQ(plain.RowText(17, 1, static_cast<int>(logLine.size())), logLine);
  const std::string title = " TideWell Version 1.00\xE1 BulletinBoard-News Compiler \n";
  const std::string& text = plain.display.PlainTextSeen();
  EXPECT_EQ(text.substr(0, title.size()), title);
  EXPECT_EQ(text.substr(text.size() - logLine.size() - 1), logLine + "\n");
  EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST_F(StartupTest, OtherWordsEndQuietlyAfterTheStartLine) {
  WriteConfig("board.log");
  // The help words are compared exactly: help and HELP are known, but Help and hELP are not.
  for (const char* word : {"Help", "hELP", "-H", "--HELP", "NOTHING", "x"}) {
    fs::remove("board.log");
    test.Screen().cells.fill({'#', 0x4F});
    const runenv::CommandOutcome outcome = Run({word});
    EXPECT_EQ(runenv::ExitNumber(outcome.exitCode), 0) << word;
    EXPECT_EQ(ReadBytes("board.log"), kStartLine) << word;
    // The screen was cleared at start and nothing was written since.
    EXPECT_EQ(test.RowText(1), std::string(80, ' ')) << word;
    EXPECT_EQ(test.RowText(25), std::string(80, ' ')) << word;
  }
}

TEST_F(StartupTest, CommandWordAndOptionAreUpperCasedAndOnlyTheSecondIsTheOption) {
  WriteConfig("board.log");
  WriteBytes("Tidewell.txt", "");
  // In the third case X is the option although -NOANS follows, and byte 0x84 stays as it is
  // because the option gets plain ASCII upper case.
  const struct {
    std::vector<std::string> parameters;
    const char* option;
  } cases[] = {
      {{"create", "-noans"}, "-NOANS"},     {{"Create", "-NoAsc"}, "-NOASC"},
      {{"CREATE", "X", "-NOANS"}, "X"},     {{"CREATE"}, ""},
      {{"cReAtE", "-no\x84s"}, "-NO\x84S"},
  };
  for (const auto& c : cases) {
    const runenv::CommandOutcome outcome = Run(c.parameters);
    EXPECT_EQ(runenv::ExitNumber(outcome.exitCode), 0);
    EXPECT_EQ(app::CommandOption(c.parameters).View(), c.option) << c.parameters[0];
  }
}

TEST_F(StartupTest, ConfigNeedsATerminal) {
  {
    TestMachine plain(false);
    const runenv::CommandOutcome outcome = testkit::RunProgramOn(plain.machine, {"config"});
    EXPECT_EQ(runenv::ExitNumber(outcome.exitCode), 1);
    EXPECT_EQ(outcome.report, "tidewell: CONFIG needs a full-screen terminal on standard output");
  }
  // No configuration exists here: CONFIG starts without one, while CREATE would end with code 2.
  test.keys.TypeText("\x1b\x1b");  // Esc in the menu, Esc in the save dialog: nothing saved
  EXPECT_EQ(runenv::ExitNumber(Run({"CONFIG"}).exitCode), 0);
}

TEST_F(StartupTest, MissingConfigurationEndsWithFileNotFoundAndTouchesNoFile) {
  test.keys.Type(kEsc);  // the window waits for a key and leaves it unread
  for (const char* word : {"CREATE", "Help", "other"}) {
    // Built here rather than through Run, so the log's state can still be looked at after the
    // program ends.
    app::ProgramRun run(test.machine);
    EXPECT_EQ(runenv::ExitNumber(app::RunProgram(run, {word, "-NOANS"}).exitCode), 2) << word;
    EXPECT_TRUE(run.environment.log.LogFileName().Empty()) << word;
  }
  EXPECT_TRUE(fs::is_empty(folder.Path()));
  EXPECT_EQ(test.keys.KeysLeft(), 1u);
}

// Sixty characters: of a line that is valid UTF-8 (no character cut in half), else sixty bytes.
TEST_F(StartupTest, LogNameIsTheFirstSixtyCharactersOfTheLogFileLine) {
  struct Case {
    const char* what;
    std::string kept;
    std::string cutOff;
  };
  std::string boxes;
  for (int i = 0; i < 55; ++i) boxes += "\xE2\x94\x9C";  // U+251C in UTF-8
  // Each kept part is sixty long: 5 + 55 characters in the first two, though the second takes 5 +
  // 55 * 3 = 170 bytes. In the third the lone 0x84 makes the line invalid UTF-8, so 6 + 54 bytes
  // are counted.
  const std::vector<Case> cases{
      {"ASCII", "logs/" + std::string(55, 'n'), "-cut-off-part"},
      {"UTF-8", "logs/" + boxes, "\xE2\x94\x9C-cut"},
      {"not UTF-8", "logs/\x84" + std::string(54, 'n'), "\xE2\x94\x9C-cut"},
  };
  fs::create_directory("logs");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteConfig(c.kept + c.cutOff);
    app::ProgramRun run(test.machine);
    app::RunProgram(run, {"NOTHING"});
    EXPECT_EQ(run.environment.log.LogFileName().View(), c.kept);
  }
  EXPECT_EQ(ReadBytes("logs/" + std::string(55, 'n')), kStartLine);
  EXPECT_EQ(ReadBytes("logs/" + boxes), kStartLine);
}

TEST_F(StartupTest, ConfigurationFoundWithoutRegardToCase) {
  // The *N in the log name becomes 1, which gives Node1.log.
  WriteBytes("TIDEWELL.CFG", "10\r\n13\r\n\r\n\r\nNode*N.log\r\n");
  Run({"-?"});
  EXPECT_EQ(ReadBytes("Node1.log"), kStartLine + kHelpLine);
}

TEST_F(StartupTest, ReadOnlyConfigurationCountsAsMissing) {
  SKIP_UNLESS_MODES_BIND();
  WriteConfig("board.log");
  chmod("Tidewell.cfg", 0444);
  test.keys.Type(kEsc);  // for the missing-configuration window
  // Code 5 instead of 2 tells a configuration that may not be written from one that is not there,
  // though both show the window.
  EXPECT_TRUE(
      unprivileged::Check([this] { return runenv::ExitNumber(Run({"CREATE"}).exitCode) == 5; }));
  EXPECT_FALSE(fs::exists("board.log"));
}

TEST_F(StartupTest, FailedReadEndsWithTheDosErrorNumber) {
  // Reading this file at its start fails with an input/output error.
  fs::create_symlink("/proc/self/mem", "Tidewell.cfg");
  const runenv::CommandOutcome outcome = Run({"CREATE"});
  // The read error's number is also the exit code, and the program ends in its start directory on
  // this path as well.
  EXPECT_EQ(runenv::ExitNumber(outcome.exitCode), 100);
  EXPECT_EQ(outcome.report, "Runtime error 100: disk read error (Tidewell.cfg)");
  EXPECT_EQ(fs::current_path(), folder.Path());
}

TEST_F(StartupTest, EndHandlerRestoresTheStartDirectory) {
  WriteConfig("board.log");
  Run({"CREATE"});
  EXPECT_EQ(fs::current_path(), folder.Path());
}

}  // namespace
