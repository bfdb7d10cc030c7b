// The real program and the real terminal layer in a pseudo-terminal, read cell by cell.
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "golden_file.h"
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
using testkit::ShellScript;

using namespace std::chrono_literals;

const std::string kVersion = Cp437ToUtf8("TideWell Version 1.00\xE1");

// The UTF-8 text split into its characters, one for each column.
std::vector<std::string> Columns(const std::string& utf8) {
  std::vector<std::string> columns;
  for (const char ch : utf8) {
    if ((static_cast<unsigned char>(ch) & 0xC0) == 0x80) {
      columns.back() += ch;
    } else {
      columns.emplace_back(1, ch);
    }
  }
  return columns;
}

void ExpectRow(const PtyTerminal& terminal, int row, const std::string& text, int color) {
  SCOPED_TRACE("row " + std::to_string(row));
  const std::vector<std::string> columns = Columns(text);
  EXPECT_EQ(terminal.RowText(row, 1, static_cast<int>(columns.size())), text);
  for (int column = 1; column <= static_cast<int>(columns.size()); ++column) {
    if (columns[static_cast<std::size_t>(column - 1)] == " ") continue;
    EXPECT_EQ(terminal.Foreground(column, row), color) << "column " << column;
    EXPECT_EQ(terminal.Background(column, row), 0) << "column " << column;
  }
  // The rest of the row is blank: nothing of an earlier screen shows through.
  EXPECT_EQ(terminal.RowText(row).find_first_not_of(' ', text.size()), std::string::npos);
}

TEST(TerminalRun, HelpScreenShowsItsRowsInTheirColorsAndLeavesTheTerminalAsItWas) {
  ScratchDirectory directory;
  PtyTerminal terminal;
  terminal.Start({TIDEWELL_BINARY}, directory.Path().string());
  ASSERT_TRUE(terminal.WaitForExit(20s)) << terminal.ScreenText();
  EXPECT_EQ(terminal.ExitStatus(), 0);

  ExpectRow(terminal, 1, " " + kVersion + " BulletinBoard-News Compiler ", 14);
  EXPECT_EQ(terminal.CellText(1, 2), " ");
  EXPECT_EQ(terminal.Foreground(2, 2), 11);
  EXPECT_NE(terminal.CellText(2, 2), " ");
  const std::vector<std::string> usage = testkit::GoldenLines("help/usage_rows.txt");
  ASSERT_EQ(usage.size(), 13u);
  for (std::size_t i = 0; i < usage.size(); ++i) {
    ExpectRow(terminal, static_cast<int>(i) + 4, Cp437ToUtf8(usage[i]), 7);
  }
  // Without a configuration the log line is shown below the help.
  EXPECT_NE(terminal.RowText(17).find("RA01 TideWell (Help) Finished"), std::string::npos)
      << terminal.ScreenText();

  EXPECT_EQ(ModesDifference(terminal.ModesAtStart(), terminal.CurrentModes()), "");
  EXPECT_TRUE(terminal.CursorVisible());
  EXPECT_EQ(terminal.CursorColumn(), 1);
  EXPECT_GT(terminal.CursorRow(), 17);
  // Autowrap is on again at the end.
  EXPECT_GT(terminal.Output().rfind("\x1b[?7h"), terminal.Output().rfind("\x1b[?7l"));
}

// A terminal smaller than 80 x 24 cannot show the screen: every command that would draw on it is
// refused in one line before anything is drawn, and the terminal is left as it was.
TEST(TerminalRun, ATerminalTooSmallIsRefusedBeforeAnythingIsDrawn) {
  struct Size {
    int columns;
    int rows;
  };
  for (const Size size : {Size{40, 12}, Size{79, 30}, Size{100, 23}}) {
    for (const char* command : {"", "CONFIG", "VIEW", "CREATE"}) {
      const std::string where =
          std::to_string(size.columns) + " x " + std::to_string(size.rows) + " \"" + command + "\"";
      SCOPED_TRACE(where);
      ScratchDirectory directory;
      directory.Write("Tidewell.cfg", "10\r\n13\r\nNEWS.ANS\r\nNEWS.ASC\r\nnews.log\r\n");
      directory.Write("NEWS.ANS", "news\r\n");
      PtyTerminal terminal(size.columns, size.rows);
      std::vector<std::string> argv{TIDEWELL_BINARY};
      if (*command != '\0') argv.emplace_back(command);
      terminal.Start(argv, directory.Path().string());
      ASSERT_TRUE(terminal.WaitForExit(20s));
      EXPECT_EQ(terminal.ExitStatus(), 1);
      EXPECT_EQ(terminal.Output(), "tidewell: the terminal is " + std::to_string(size.columns) +
                                       " x " + std::to_string(size.rows) +
                                       "; the screen needs at least 80 x 24\r\n");
      EXPECT_EQ(ModesDifference(terminal.ModesAtStart(), terminal.CurrentModes()), "");
      // No log line, no screen: the run did nothing.
      EXPECT_EQ(directory.Names(), (std::vector<std::string>{"NEWS.ANS", "Tidewell.cfg"}));
    }
  }
}

// CHECK writes lines of text, not a screen: it reports on a terminal of any size.
TEST(TerminalRun, CheckReportsOnASmallTerminal) {
  ScratchDirectory directory;
  directory.Write("Tidewell.cfg", "0\r\n13\r\nNEWS.ANS\r\nNEWS.ASC\r\nnews.log\r\n");
  PtyTerminal terminal(40, 12);
  terminal.Start({TIDEWELL_BINARY, "CHECK"}, directory.Path().string());
  ASSERT_TRUE(terminal.WaitForExit(20s));
  EXPECT_EQ(terminal.ExitStatus(), 2);  // no news file
  EXPECT_NE(terminal.Output().find("Tidewell.cfg:1:1: text colour \"0\""), std::string::npos)
      << terminal.Output();
}

// 80 x 24 is a common size and shows the screen but for its last row.
TEST(TerminalRun, EightyByTwentyFourShowsTheScreen) {
  ScratchDirectory directory;
  PtyTerminal terminal(80, 24);
  terminal.Start({TIDEWELL_BINARY}, directory.Path().string());
  ASSERT_TRUE(terminal.WaitForExit(20s));
  EXPECT_EQ(terminal.ExitStatus(), 0);
  const std::string shown = terminal.ScreenText();
  EXPECT_NE(shown.find("      TIDEWELL.EXE <COMMAND> <OPTION>"), std::string::npos) << shown;
  EXPECT_NE(shown.find("      CREATE   Creates ANSI & ASCII Output screens"), std::string::npos);
}

TEST(PipedRun, HelpIsPlainUtf8Text) {
  ScratchDirectory directory;
  // The program writes into a pipe, not a terminal; the exit code is the program's.
  const ProgramExit run =
      RunToEnd(ShellScript("\"$1\" 2>&1 | cat; exit ${PIPESTATUS[0]}", {TIDEWELL_BINARY}));
  const std::string& output = run.out;
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(output.starts_with(" " + kVersion + " BulletinBoard-News Compiler \n")) << output;
  EXPECT_NE(output.find("\n Usage : \n\n      TIDEWELL.EXE <COMMAND> <OPTION> \n"),
            std::string::npos);
  EXPECT_EQ(output.find('\x1b'), std::string::npos);
}

TEST(PipedRun, KeysFromAPipeAreDecodedAndItsEndReadsAsEsc) {
  const ProgramExit run = RunToEnd(
      ShellScript("printf 'a\\033x\\033[B\\303\\244' | \"$1\" keys", {TERMINAL_PROBE_BINARY}));
  const std::string& output = run.out;
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(output.starts_with("READY\n61 00\n1B 00\n78 00\n00 50\n84 00\n1B 00\n1B 00\n"))
      << output;
}

// The terminal layer's keys, through a small program around it.
class KeyRun : public ::testing::Test {
 protected:
  void Start(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{TERMINAL_PROBE_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    terminal.Start(argv, directory.Path().string());
  }
  ScratchDirectory directory;
  PtyTerminal terminal;
};

TEST_F(KeyRun, KeysArriveInThePcConventionAndTheModesComeBack) {
  Start({"keys"});
  // While keys are read: raw, no echo, no signals from the keyboard (so Ctrl-C is a key).
  ASSERT_TRUE(terminal.WaitUntil([](const PtyTerminal& t) {
    return t.RowText(1, 1, 5) == "READY" &&
           (t.CurrentModes().c_lflag & (ICANON | ECHO | ISIG)) == 0;
  }));
  // One key at a time, each once the one before is listed and the next read has begun (the
  // screen is drawn just before a read starts), so that Esc and the next key never come together.
  const std::array<std::pair<const char*, const char*>, 7> keys{{
      {"\x1b[A", "00 48"},    // Up
      {"\x1bOP", "00 3B"},    // F1
      {"\x03", "03 00"},      // Ctrl-C: a character, not a signal
      {"\x7f", "08 00"},      // Backspace
      {"\r", "0D 00"},        // Enter
      {"\xc3\xa4", "84 00"},  // ä
      {"\x1b", "1B 00"},      // a lone Esc, told by the pause after it
  }};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    terminal.SendKeys(keys[i].first);
    ASSERT_TRUE(terminal.WaitUntil([&](const PtyTerminal& t) {
      return t.RowText(static_cast<int>(i) + 2, 1, 5) == keys[i].second &&
             (t.CurrentModes().c_lflag & ISIG) == 0;
    })) << terminal.ScreenText();
  }
  terminal.SendKeys("q");
  ASSERT_TRUE(terminal.WaitForExit());
  EXPECT_EQ(terminal.ExitStatus(), 0);
  const std::array<std::string, 8> expected{"00 48", "00 3B", "03 00", "08 00",
                                            "0D 00", "84 00", "1B 00", "71 00"};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(terminal.RowText(static_cast<int>(i) + 2, 1, 5), expected[i])
        << terminal.ScreenText();
  }
  EXPECT_EQ(ModesDifference(terminal.ModesAtStart(), terminal.CurrentModes()), "");
}

TEST_F(KeyRun, KeysTypedWhileTheProgramIsBusyArriveAsTyped) {
  Start({"sleep-keys", "400"});
  ASSERT_TRUE(terminal.WaitForText("SLEEPING"));
  // A line discipline would eat the Backspace, turn Enter into a line feed and stop the output
  // at Ctrl-S.
  terminal.SendKeys("a\x7f\r\x13\x15q");
  ASSERT_TRUE(terminal.WaitForExit());
  EXPECT_EQ(terminal.ExitStatus(), 0);
  const std::array<std::string, 6> expected{"61 00", "08 00", "0D 00", "13 00", "15 00", "71 00"};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(terminal.RowText(static_cast<int>(i) + 3, 1, 5), expected[i])
        << terminal.ScreenText();
  }
  EXPECT_EQ(terminal.ScreenText().find('a'), std::string::npos);  // nothing was echoed
}

TEST_F(KeyRun, TheBlockCursorShowsForInsertAndTheDefaultComesBack) {
  Start({"cursor"});
  // The text and the cursor come in one write: once the text shows, so does the cursor.
  ASSERT_TRUE(terminal.WaitForText("BLOCK"));
  EXPECT_EQ(terminal.CursorShape(), 1);
  EXPECT_TRUE(terminal.CursorVisible());
  const std::size_t underline = terminal.Output().find("\x1b[4 q");
  ASSERT_NE(underline, std::string::npos);
  EXPECT_NE(terminal.Output().find("\x1b[2 q", underline), std::string::npos);
  terminal.SendKeys("x");
  ASSERT_TRUE(terminal.WaitForExit());
  // The cursor stood at the start of the row below "BLOCK": the prompt starts there, with no
  // empty line before it.
  EXPECT_FALSE(terminal.Output().ends_with("\r\n"));
  EXPECT_EQ(terminal.CursorRow(), 3);
  EXPECT_EQ(terminal.CursorColumn(), 1);
  EXPECT_NE(terminal.Output().rfind("\x1b[0 q"), std::string::npos);
}

TEST_F(KeyRun, UnreadTypeAheadIsDrainedOnlyAfterKeysWereRead) {
  // A run that read keys: what was typed after the last key read never reaches the shell.
  terminal.Start(
      {"/bin/sh", "-c", std::string(TERMINAL_PROBE_BINARY) + " key-sleep 300; head -n 1"},
      directory.Path().string());
  ASSERT_TRUE(terminal.WaitForText("READY"));
  terminal.SendKeys("q");
  ASSERT_TRUE(terminal.WaitForText("GOT"));
  terminal.SendKeys("\x1b[1;5");  // half a sequence, then text, typed while the run is busy
  terminal.SendKeys("~xyz\n");
  ASSERT_TRUE(terminal.WaitUntil([](const PtyTerminal& t) {
    return (t.CurrentModes().c_lflag & ECHO) != 0;  // the run has ended
  }));
  std::this_thread::sleep_for(100ms);
  terminal.SendKeys("after\n");
  ASSERT_TRUE(terminal.WaitForExit());
  EXPECT_EQ(terminal.ScreenText().find("xyz"), std::string::npos) << terminal.ScreenText();
  EXPECT_NE(terminal.ScreenText().find("after"), std::string::npos) << terminal.ScreenText();
}

TEST_F(KeyRun, TypeAheadOfARunThatReadNoKeysIsLeftAlone) {
  terminal.Start({"/bin/sh", "-c", std::string(TERMINAL_PROBE_BINARY) + " sleep 500; head -n 1"},
                 directory.Path().string());
  ASSERT_TRUE(terminal.WaitForText("SLEEPING"));
  terminal.SendKeys("typed\n");
  ASSERT_TRUE(terminal.WaitForExit());
  // Not echoed while the program ran, then read by the shell's next command.
  EXPECT_NE(terminal.ScreenText().find("typed"), std::string::npos) << terminal.ScreenText();
}

// Every signal that ends the program, from outside or by a crash: the terminal is put back
// (modes, autowrap, visible cursor), the temporary files are removed, and the run ends by the
// signal itself, as its default action would end it.
TEST_F(KeyRun, EndingAndCrashSignalsRestoreTheTerminalAndKeepTheSignalStatus) {
  const std::array<int, 12> signals{SIGHUP,  SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGALRM,
                                    SIGSEGV, SIGBUS, SIGFPE,  SIGILL,  SIGABRT, SIGTRAP};
  for (const int signal : signals) {
    SCOPED_TRACE(strsignal(signal));
    ScratchDirectory folder;
    PtyTerminal run;
    run.Start({TERMINAL_PROBE_BINARY, "temp-keys"}, folder.Path().string());
    ASSERT_TRUE(run.WaitUntil([](const PtyTerminal& t) {
      return t.RowText(1, 1, 5) == "READY" && (t.CurrentModes().c_lflag & (ICANON | ECHO)) == 0;
    }));
    ASSERT_TRUE(std::filesystem::exists(folder.Path() / "probe.tmp"));
    kill(run.Pid(), signal);
    ASSERT_TRUE(run.WaitForExit());
    EXPECT_EQ(run.ExitStatus(), 128 + signal);
    EXPECT_EQ(ModesDifference(run.ModesAtStart(), run.CurrentModes()), "");
    EXPECT_TRUE(run.CursorVisible());
    EXPECT_GT(run.Output().rfind("\x1b[?7h"), run.Output().rfind("\x1b[?7l"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "probe.tmp"));
  }
}

// Outside a run that reads keys, Ctrl-C is the interrupt, as for any command.
TEST_F(KeyRun, CtrlCInterruptsARunThatReadsNoKeys) {
  Start({"sleep", "20000"});
  ASSERT_TRUE(terminal.WaitForText("SLEEPING"));
  terminal.SendKeys("\x03");
  ASSERT_TRUE(terminal.WaitForExit());
  EXPECT_EQ(terminal.ExitStatus(), 128 + SIGINT);
  EXPECT_EQ(ModesDifference(terminal.ModesAtStart(), terminal.CurrentModes()), "");
  EXPECT_TRUE(terminal.CursorVisible());
}

// A run that reads keys keeps its modes between reads too: Ctrl-C typed while it is busy is a
// key for the next read, never the interrupt.
TEST_F(KeyRun, CtrlCWhileAKeyReadingRunIsBusyIsAKey) {
  Start({"sleep-keys", "400"});
  ASSERT_TRUE(terminal.WaitForText("SLEEPING"));
  terminal.SendKeys("\x03q");
  ASSERT_TRUE(terminal.WaitForExit());
  EXPECT_EQ(terminal.ExitStatus(), 0);
  EXPECT_EQ(terminal.RowText(3, 1, 5), "03 00") << terminal.ScreenText();
}

TEST_F(KeyRun, AResizeRepaintsTheWholeScreen) {
  Start({"keys"});
  ASSERT_TRUE(terminal.WaitForText("READY"));
  const std::size_t before = terminal.Output().size();
  terminal.Resize(100, 30);
  ASSERT_TRUE(terminal.WaitUntil([&](const PtyTerminal& t) {
    return t.Output().find("\x1b[2J", before) != std::string::npos;
  }));
  ASSERT_TRUE(terminal.WaitForText("READY"));
  terminal.SendKeys("q");
  ASSERT_TRUE(terminal.WaitForExit());
}

}  // namespace
