// No byte of a configuration value, a log text or a screen file reaches the terminal as a
// control sequence: ESC shows as its glyph and the sequences after it as text, in the colour
// around them, and nothing is cleared.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config_bytes.h"
#include "program_launch.h"
#include "pty_terminal.h"
#include "scratch_directory.h"

namespace {

using testkit::ConfigBytes;
using testkit::Cp437ToUtf8;
using testkit::ProgramExit;
using testkit::PtyTerminal;
using testkit::ReadBytes;
using testkit::RunToEnd;
using testkit::ScratchDirectory;
using testkit::WriteBytes;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Clears the screen, sets the window title (ended by a bell), turns the colour red, steps back
// and hides the text.
const std::string kSequences = "\x1b[2J\x1b]0;x\x07\x1b[31m\b\x1b[8m";

// What the console shows for the bytes: every byte as its glyph, the bell and backspace too.
std::string Shown(const std::string& bytes) {
  return Cp437ToUtf8(bytes);
}

// The UTF-8 width in columns of a text of one-column glyphs.
int Columns(const std::string& utf8) {
  int columns = 0;
  for (const char c : utf8) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return columns;
}

// The row (1-25) that holds the text, or 0.
int RowHolding(const PtyTerminal& terminal, const std::string& utf8) {
  for (int row = 1; row <= 25; ++row) {
    if (terminal.RowText(row).find(utf8) != std::string::npos) return row;
  }
  return 0;
}

// Every cell of the text, from the column on, shows in the colour of its first cell.
void ExpectOneColor(const PtyTerminal& terminal, int column, int row, const std::string& utf8) {
  const int color = terminal.Foreground(column, row);
  for (int cell = column; cell < column + Columns(utf8); ++cell) {
    EXPECT_EQ(terminal.Foreground(cell, row), color) << "column " << cell << " row " << row;
  }
}

TEST(ControlBytes, ConfigurationValuesShowAsGlyphsOnThePagesAndInTheField) {
  ScratchDirectory folder;
  const std::string ansiName = "A" + kSequences + "B";
  const std::string boardName = "Bay" + kSequences + "C";
  const std::string config = ConfigBytes(
      {"10", "13", ansiName, "news.asc", "tide.log", boardName, "Ann", "33600", "", ""});
  WriteBytes("Tidewell.cfg", config);

  PtyTerminal terminal;
  terminal.Start({TIDEWELL_BINARY, "CONFIG"}, folder.Path().string());
  const auto shows = [&](int row, int column, const std::string& utf8) {
    return terminal.WaitUntil(
        [&](const PtyTerminal& t) { return t.RowText(row, column, Columns(utf8)) == utf8; });
  };
  const std::string title = Cp437ToUtf8("TideWell Version 1.00\xE1 Configuration");
  ASSERT_TRUE(shows(2, 23, title)) << terminal.ScreenText();

  // File Names: the ANSI output's name on its row, in the page's colour.
  terminal.SendKeys("\x1b[B");
  ASSERT_TRUE(terminal.WaitUntil([](const PtyTerminal& t) { return t.Foreground(4, 8) == 11; }));
  terminal.SendKeys("\r");
  const std::string ansiShown = Shown(ansiName);
  ASSERT_TRUE(shows(14, 18, ansiShown)) << terminal.ScreenText();
  ExpectOneColor(terminal, 18, 14, ansiShown);
  EXPECT_EQ(terminal.RowText(2, 23, Columns(title)), title);
  terminal.SendKeys("\x1b");
  // Back in the menu once the page is gone: the Esc was taken alone, and the next key is not
  // read as Alt with it.
  ASSERT_TRUE(terminal.WaitUntil(
      [&](const PtyTerminal& t) { return t.RowText(14, 18, Columns(ansiShown)) != ansiShown; }));

  // Site Info: the board's name, then the same in its field while it is edited.
  terminal.SendKeys("\x1b[B");
  ASSERT_TRUE(terminal.WaitUntil([](const PtyTerminal& t) { return t.Foreground(4, 9) == 11; }));
  terminal.SendKeys("\r");
  const std::string boardShown = Shown(boardName);
  ASSERT_TRUE(shows(14, 18, boardShown)) << terminal.ScreenText();
  ExpectOneColor(terminal, 18, 14, boardShown);
  terminal.SendKeys("\r");
  ASSERT_TRUE(terminal.WaitUntil([](const PtyTerminal& t) { return t.Background(18, 14) == 7; }));
  // The field draws every byte as its glyph, the bell too.
  const std::string fieldShown = Cp437ToUtf8(boardName);
  EXPECT_EQ(terminal.RowText(14, 18, Columns(fieldShown)), fieldShown);
  ExpectOneColor(terminal, 18, 14, fieldShown);
  // Typed into the field: the key decoder takes the sequence as one (unknown) key, not as text.
  terminal.SendKeys("\x1b[2J");
  terminal.SendKeys("Z");
  ASSERT_TRUE(shows(14, 18, fieldShown + "Z")) << terminal.ScreenText();
  EXPECT_EQ(terminal.RowText(2, 23, Columns(title)), title);

  kill(terminal.Pid(), SIGTERM);
  ASSERT_TRUE(terminal.WaitForExit());
  EXPECT_EQ(ReadBytes("Tidewell.cfg"), config);
  // No bell rang: the only one the program rings is for a refused character.
  EXPECT_EQ(terminal.Output().find('\a'), std::string::npos);
}

// CREATE with the log on the console (no log file name): a colour text full of sequences shows
// as glyphs on its settings row and on its log line, and everything stays in the console colour.
TEST(ControlBytes, LogAndSettingsLinesOnTheConsoleShowAsGlyphs) {
  ScratchDirectory folder;
  const std::string color = "1" + kSequences + "Z";
  WriteBytes("Tidewell.cfg",
             ConfigBytes({color, "13", "news.ans", "news.asc", "", "", "", "", "", ""}));
  WriteBytes("Tidewell.txt", "Subject\r\n");

  PtyTerminal terminal;
  terminal.Start({TIDEWELL_BINARY, "CREATE"}, folder.Path().string());
  ASSERT_TRUE(terminal.WaitForExit());
  EXPECT_EQ(terminal.ExitStatus(), 0);
  const std::string screen = terminal.ScreenText();

  const std::string setting = Shown(" \xFE Textcolor      : " + color);
  const int row = RowHolding(terminal, setting);
  ASSERT_GT(row, 0) << screen;
  EXPECT_EQ(terminal.RowText(row, 1, Columns(setting)), setting);
  ExpectOneColor(terminal, 2, row, setting.substr(1));
  EXPECT_EQ(terminal.Foreground(Columns(setting), row), 11);

  const std::string logged = Shown(" RA01 \xFE Textcolor      : " + color);
  EXPECT_NE(screen.find(logged), std::string::npos) << screen;
  EXPECT_EQ(terminal.RowText(1, 2, 22), Cp437ToUtf8("TideWell Version 1.00\xE1"));
  EXPECT_NE(screen.find(Cp437ToUtf8("\xFE Ready !")), std::string::npos) << screen;
  EXPECT_EQ(terminal.Output().find('\a'), std::string::npos);
}

// Without a terminal the same lines are plain text, the name's bytes as glyphs all the same.
TEST(ControlBytes, LogAndSettingsLinesInPlainTextShowAsGlyphs) {
  ScratchDirectory folder;
  const std::string color = "1" + kSequences + "Z";
  WriteBytes("Tidewell.cfg",
             ConfigBytes({color, "13", "news.ans", "news.asc", "", "", "", "", "", ""}));
  WriteBytes("Tidewell.txt", "Subject\r\n");
  const ProgramExit run = RunToEnd({.arguments = {"CREATE"}, .folder = folder.Path()});
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(run.out.find(Shown(" \xFE Textcolor      : " + color) + "\n"), std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find_first_of("\x1b\a\b"), std::string::npos) << run.out;
}

// The run-time error line on standard error shows the name that failed without letting any of
// its bytes act: a name that is valid UTF-8 as it is on disk with its controls as glyphs, any
// other byte by byte as its glyph.
TEST(ControlBytes, TheRunTimeErrorLineShowsTheNameAsGlyphs) {
  struct Case {
    const char* what;
    std::string folderName;
    std::string shown;
  };
  const std::vector<Case> cases{
      {"controls", "gone\x1b[2J\x1b[H\x07\x1b[8m", "gone\u2190[2J\u2190[H\u2022\u2190[8m"},
      {"UTF-8", "F\xc3\xa4rber\x09\xc2\x9b", "F\xc3\xa4rber\u25cb\u252c\u00a2"},
      {"code page 437", "F\x84rber\x08", "F\u00e4rber\u25d8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory folder;
    WriteBytes("Tidewell.cfg", ConfigBytes({"10", "13", c.folderName + "/news.ans", "news.asc", "",
                                            "", "", "", "", ""}));
    WriteBytes("Tidewell.txt", "Subject\r\n");
    const ProgramExit run = RunToEnd({.arguments = {"CREATE"}, .folder = folder.Path()});
    EXPECT_EQ(run.code, 3);
    EXPECT_NE(run.err.find("Runtime error 3: path not found"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.shown + "/news.ans"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find_first_of("\x1b\a\r"), std::string::npos) << run.err;
  }
}

// The lines that name a written picture or page show the name as the error line does: its
// control bytes as glyphs, so that none of them recolours the terminal or sets its title.
TEST(ControlBytes, TheWrittenLinesShowTheNameAsGlyphs) {
  ScratchDirectory folder;
  const std::string stem = "art\x1b]0;x\x07\x1b[31m";
  const std::string shown = "art\u2190]0;x\u2022\u2190[31m";
  WriteBytes(stem + ".ans", "Hello\r\n");
  std::vector<std::vector<std::string>> runs{{"VIEW", "-HTML", stem + ".ans"}};
#ifdef TIDEWELL_HAS_PNG
  runs.push_back({"VIEW", "-PNG", stem + ".ans"});
#endif
  for (const auto& arguments : runs) {
    SCOPED_TRACE(arguments[1]);
    const ProgramExit run = RunToEnd({.arguments = arguments, .folder = folder.Path()});
    EXPECT_EQ(run.code, 0) << run.err;
    const std::string expected = arguments[1] == "-HTML" ? shown + ".html" : shown + "-1.png";
    EXPECT_EQ(run.out, "wrote " + expected + "\n");
  }
}

// An ANSI screen without a file name, on a terminal, is shown through the console: its escape
// sequences are text in the console colour, not orders to the terminal.
TEST(ControlBytes, AnAnsiScreenOnTheTerminalShowsAsGlyphs) {
  ScratchDirectory folder;
  WriteBytes("Tidewell.cfg", ConfigBytes({"10", "13", "", "", "tide.log", "", "", "", "", ""}));
  WriteBytes("Tidewell.txt", "Subject\r\nFirst line\r\n");

  PtyTerminal terminal;
  terminal.Start({TIDEWELL_BINARY, "CREATE", "-NOASC"}, folder.Path().string());
  ASSERT_TRUE(terminal.WaitForExit());
  EXPECT_EQ(terminal.ExitStatus(), 0);
  const std::string screen = terminal.ScreenText();

  // The end of the page's last line: the first text line, the reset and the byte 01.
  const std::string lastLine = Cp437ToUtf8("\x1b[1;32mFirst line\x1b[0m\x1b[20;78H\x01");
  const int row = RowHolding(terminal, lastLine);
  ASSERT_GT(row, 0) << screen;
  int glyphs = 0;
  for (int r = 1; r <= 25; ++r) {
    for (int column = 1; column <= 80; ++column) {
      if (terminal.CellText(column, r) != "\u2190") continue;
      ++glyphs;
      EXPECT_EQ(terminal.Foreground(column, r), 11) << "column " << column << " row " << r;
    }
  }
  EXPECT_GT(glyphs, 20);
  EXPECT_NE(screen.find(Cp437ToUtf8(" \xFE Ready !")), std::string::npos) << screen;
}

}  // namespace
