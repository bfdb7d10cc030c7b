// CREATE without a configuration file, run in a pseudo-terminal: the framed message waits for a
// key, which ends the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program_launch.h"
#include "pty_terminal.h"
#include "scratch_directory.h"

namespace {

using testkit::Cp437ToUtf8;
using testkit::ModesDifference;
using testkit::ProgramExit;
using testkit::PtyTerminal;
using testkit::RunToEnd;
using testkit::ScratchDirectory;

using namespace std::chrono_literals;

const std::string kMessage = "\xFE Can't find configuration file ! \xFE";

TEST(MissingConfigWindowRun, FramedMessageWaitsForAnyKeyAndEndsWithFileNotFound) {
  ScratchDirectory folder;
  PtyTerminal terminal;
  terminal.Start({TIDEWELL_BINARY, "CREATE"}, folder.Path().string());
  const std::string bottomRight = Cp437ToUtf8("\xBD");
  // The final frame is drawn last, after the growing ones.
  ASSERT_TRUE(terminal.WaitUntil([&](const PtyTerminal& shown) {
    return shown.CellText(23, 11) == Cp437ToUtf8("\xFE") && shown.CellText(59, 12) == bottomRight &&
           shown.CellText(21, 10) == Cp437ToUtf8("\xD6");
  })) << terminal.ScreenText();

  EXPECT_EQ(terminal.RowText(10, 21, 39), Cp437ToUtf8("\xD6" + std::string(37, '\xC4') + "\xB7"));
  EXPECT_EQ(terminal.RowText(11, 21, 39), Cp437ToUtf8("\xBA " + kMessage + " \xBA"));
  EXPECT_EQ(terminal.RowText(12, 21, 39), Cp437ToUtf8("\xD3" + std::string(37, '\xC4') + "\xBD"));
  for (int row = 10; row <= 12; ++row) {
    for (int column = 21; column <= 59; ++column) {
      EXPECT_EQ(terminal.Foreground(column, row), 0) << column << "," << row;
      EXPECT_EQ(terminal.Background(column, row), 7) << column << "," << row;
    }
  }
  // Nothing outside the window, and no shadow.
  EXPECT_EQ(terminal.Background(20, 11), 0);
  EXPECT_EQ(terminal.Background(22, 13), 0);
  EXPECT_EQ(terminal.RowText(9), std::string(80, ' '));
  EXPECT_EQ(terminal.RowText(13), std::string(80, ' '));

  // It waits: after a while it still shows the message.
  EXPECT_FALSE(terminal.WaitForExit(300ms));
  terminal.SendKeys("x");
  ASSERT_TRUE(terminal.WaitForExit()) << terminal.ScreenText();
  EXPECT_EQ(terminal.ExitStatus(), 2);
  EXPECT_EQ(ModesDifference(terminal.ModesAtStart(), terminal.CurrentModes()), "");
  EXPECT_TRUE(terminal.CursorVisible());
  // The window is gone again and no screen file was made.
  EXPECT_EQ(terminal.RowText(11), std::string(80, ' '));
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// Without a terminal the window is a line on standard output, and on standard error as well for
// cron's mail; nothing waits for a key.
TEST(MissingConfigWindowRun, WithoutATerminalTheMessageIsALineOnBothStreams) {
  ScratchDirectory folder("run");
  const ProgramExit run = RunToEnd({.arguments = {"CREATE"}});
  ASSERT_EQ(run.signal, 0);
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.out, "\u25A0 Can't find configuration file ! \u25A0\n");
  EXPECT_EQ(run.err, "\u25A0 Can't find configuration file ! \u25A0\n");
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// Started from a terminal with standard output redirected (`tidewell CREATE > out.txt`): no key
// is waited for on the terminal, the file gets the window's line and the terminal, through
// standard error, the message. A configuration that is there but cannot be used (here a folder)
// is named with its cause after it.
TEST(MissingConfigWindowRun, RedirectedOutputWaitsForNoKeyAndTheTerminalGetsTheMessage) {
  for (const bool unusable : {false, true}) {
    SCOPED_TRACE(unusable ? "a folder named Tidewell.cfg" : "no configuration");
    ScratchDirectory folder;
    if (unusable) std::filesystem::create_directory(folder.Path() / "Tidewell.cfg");
    PtyTerminal terminal;
    terminal.Start({"/bin/sh", "-c", "exec \"$0\" CREATE > out.txt", TIDEWELL_BINARY},
                   folder.Path().string());
    ASSERT_TRUE(terminal.WaitForExit()) << terminal.ScreenText();
    EXPECT_EQ(terminal.ExitStatus(), unusable ? 5 : 2);
    const std::string line = "\u25A0 Can't find configuration file ! \u25A0";
    EXPECT_EQ(testkit::ReadBytes(folder.Path() / "out.txt"), line + "\n");
    EXPECT_EQ(terminal.RowText(1).substr(0, line.size()), line) << terminal.ScreenText();
    EXPECT_EQ(terminal.RowText(2).find_last_not_of(' ') + 1,
              unusable ? std::string("Runtime error 5: access denied (Tidewell.cfg)").size() : 0u)
        << terminal.ScreenText();
    if (unusable) {
      EXPECT_EQ(terminal.RowText(2).rfind("Runtime error 5: access denied (Tidewell.cfg)", 0), 0u);
    }
    EXPECT_EQ(ModesDifference(terminal.ModesAtStart(), terminal.CurrentModes()), "");
  }
}

// On a terminal a configuration that is there but cannot be used keeps the window; after the key
// the cause follows on standard error, below the screen.
TEST(MissingConfigWindowRun, AnUnusableConfigurationIsNamedAfterTheWindow) {
  ScratchDirectory folder;
  std::filesystem::create_directory(folder.Path() / "Tidewell.cfg");
  PtyTerminal terminal;
  terminal.Start({TIDEWELL_BINARY, "CREATE"}, folder.Path().string());
  ASSERT_TRUE(terminal.WaitUntil([&](const PtyTerminal& shown) {
    return shown.RowText(11, 23, 35) == Cp437ToUtf8(kMessage);
  })) << terminal.ScreenText();
  EXPECT_FALSE(terminal.WaitForExit(300ms));
  terminal.SendKeys("x");
  ASSERT_TRUE(terminal.WaitForExit()) << terminal.ScreenText();
  EXPECT_EQ(terminal.ExitStatus(), 5);
  EXPECT_NE(terminal.ScreenText().find("Runtime error 5: access denied (Tidewell.cfg)"),
            std::string::npos)
      << terminal.ScreenText();
  EXPECT_EQ(ModesDifference(terminal.ModesAtStart(), terminal.CurrentModes()), "");
}

}  // namespace
