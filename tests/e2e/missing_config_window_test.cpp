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

TEST(MissingConfigWindowRun, WithoutATerminalTheMessageIsALineAndTheEndOfInputAKey) {
  ScratchDirectory folder("run");
  const ProgramExit run = RunToEnd({.arguments = {"CREATE"}});
  ASSERT_EQ(run.signal, 0);
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.out, "\u25A0 Can't find configuration file ! \u25A0\n");
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
