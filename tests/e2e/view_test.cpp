// VIEW shows the screens as a caller sees them: pages of text without a terminal, paged with
// keys on one.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "board_folder.h"
#include "pty_terminal.h"

namespace {

using testkit::Cp437ToUtf8;
using testkit::ModesDifference;
using testkit::ProgramExit;
using testkit::PtyTerminal;

using namespace std::chrono_literals;

constexpr int kPageLines = 25;

std::string Utf8(const std::string& cp437) {
  return Cp437ToUtf8(cp437);
}

// The UTF-8 text without its first characters.
std::string AfterCharacters(const std::string& text, std::size_t characters) {
  std::size_t at = 0;
  for (; at < text.size() && characters > 0; --characters) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return text.substr(at);
}

TEST(ViewText, TheExamplesAnsiAndAsciiScreensShowTheSamePages) {
  testkit::BoardFolder scratch;
  scratch.WriteExample();
  ASSERT_EQ(scratch.Run({"CREATE"}).code, 0);

  const ProgramExit ansi = scratch.Run({"VIEW"});
  const ProgramExit ascii = scratch.Run({"view", "-asc"});
  ASSERT_EQ(ansi.code, 0) << ansi.err;
  ASSERT_EQ(ascii.code, 0) << ascii.err;
  EXPECT_EQ(ansi.out, ascii.out);
  EXPECT_EQ(scratch.Run({"VIEW", "NEWS.ANS"}).out, ansi.out);

  const auto pages = testkit::ViewTextPages(ansi.out);
  ASSERT_EQ(pages.size(), 3u);
  for (const auto& page : pages) {
    ASSERT_EQ(page.size(), static_cast<std::size_t>(kPageLines));
    for (const std::string& line : page) EXPECT_NE(line.back(), ' ') << line;
  }
  EXPECT_EQ(pages[1][2], Utf8("    \xDA\xC4\xC2\xB3 Subject : Second node is online") +
                             std::string(31, ' ') + Utf8("\xB3\xC2\xC4\xBF"));
  EXPECT_EQ(pages[2][8],
            Utf8("    \xC3\xC4\xC5\xB3 The board goes down for maintenance on Sunday") +
                std::string(17, ' ') + Utf8("\xB3\xC5\xC4\xB4"));
  EXPECT_EQ(pages[0][19].substr(0, 7), Utf8("    \xC0\xC4\xC1").substr(0, 7));
  EXPECT_EQ(pages[0][24], "");
}

// Control bytes draw their glyphs and long lines run over the frame in the ANSI screen, while the
// ASCII screen keeps its frame; elsewhere the two agree.
TEST(ViewText, ControlBytesAndLongLinesShowAsCallersSeeThem) {
  testkit::BoardFolder scratch;
  scratch.Configure("10", "13", "news.ans", "news.asc");
  std::string longLine;
  for (int ch = 0; ch < 100; ++ch) longLine += static_cast<char>('A' + ch % 26);
  scratch.Write("Tidewell.txt",
                "Subject\r\n" + longLine + "\r\nsecond\r\nBell\a and \x01 here\r\n");
  ASSERT_EQ(scratch.Run({"CREATE"}).code, 0);

  const auto ansi = testkit::ViewTextPages(scratch.Run({"VIEW"}).out);
  const auto ascii = testkit::ViewTextPages(scratch.Run({"VIEW", "-ASC"}).out);
  ASSERT_EQ(ansi.size(), 1u);
  ASSERT_EQ(ascii.size(), 1u);
  for (int row = 1; row <= kPageLines; ++row) {
    if (row == 9 || row == 10 || row == 11) continue;
    EXPECT_EQ(ansi[0][row - 1], ascii[0][row - 1]) << "row " << row;
  }
  const std::string frame = Utf8("    \xC3\xC4\xC5\xB3 ");
  // Of the 80 characters kept, 71 reach column 80 and 9 wrap into the next row.
  EXPECT_EQ(ansi[0][8], frame + longLine.substr(0, 71));
  EXPECT_EQ(ascii[0][8], frame + longLine.substr(0, 62) + Utf8("\xB3\xC5\xC4\xB4"));
  EXPECT_EQ(ansi[0][9].substr(0, 9), longLine.substr(71, 9));
  EXPECT_EQ(AfterCharacters(ansi[0][9], 9), AfterCharacters(ascii[0][9], 9));
  // The bell takes no column, the byte 01 in the text draws its glyph (only 01 before CR LF is
  // the board's): the ANSI frame stays, the ASCII one moves in.
  EXPECT_EQ(ansi[0][10], frame + "Bell and " + Utf8("\x01") + " here" + std::string(47, ' ') +
                             Utf8("\xB3\xC5\xC4\xB4"));
  EXPECT_EQ(ascii[0][10], frame + "Bell and " + Utf8("\x01") + " here" + std::string(46, ' ') +
                              Utf8("\xB3\xC5\xC4\xB4"));
}

TEST(ViewText, AnyFileByItsNameAndTheErrors) {
  testkit::BoardFolder scratch;
  std::string lines;
  for (int line = 1; line <= 30; ++line) lines += "line " + std::to_string(line) + "\r\n";
  scratch.Write("plain.txt", lines);
  // No configuration is needed for a named file; a file without clears is paged by 25 lines.
  const ProgramExit plain = scratch.Run({"VIEW", "plain.txt"});
  ASSERT_EQ(plain.code, 0) << plain.err;
  const auto pages = testkit::ViewTextPages(plain.out);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0][24], "line 25");
  EXPECT_EQ(pages[1][0], "line 26");

  const ProgramExit missing = scratch.Run({"VIEW", "nothing.ans"});
  EXPECT_EQ(missing.code, 2);
  EXPECT_EQ(missing.err, "Runtime error 2: file not found (nothing.ans)\n");
  const ProgramExit noConfig = scratch.Run({"VIEW"});
  EXPECT_EQ(noConfig.code, 2);
  EXPECT_EQ(noConfig.err, "Runtime error 2: file not found (Tidewell.cfg)\n");

  scratch.Configure("10", "13", "", "");
  const ProgramExit unnamed = scratch.Run({"VIEW", "-ASC"});
  EXPECT_EQ(unnamed.code, 1);
  EXPECT_NE(unnamed.err.find("names no ASCII screen"), std::string::npos) << unnamed.err;
}

TEST(ViewTerminal, KeysPageThroughAndTheTerminalComesBack) {
  testkit::BoardFolder scratch;
  scratch.WriteExample();
  ASSERT_EQ(scratch.Run({"CREATE"}).code, 0);

  PtyTerminal terminal(80, 26);
  terminal.Start({TIDEWELL_BINARY, "VIEW"}, scratch.Path().string());
  const auto status = [&](const std::string& page) {
    return terminal.WaitUntil([&](const PtyTerminal& t) {
      return t.RowText(26).rfind(" Page " + page + " of 3  NEWS.ANS", 0) == 0;
    });
  };
  ASSERT_TRUE(status("1")) << terminal.ScreenText();
  EXPECT_NE(terminal.RowText(3).find("New file areas for the winter"), std::string::npos);
  EXPECT_EQ(terminal.Foreground(20, 3), 13);  // the subject in light magenta
  EXPECT_EQ(terminal.Foreground(10, 9), 10);  // the text in light green
  EXPECT_EQ(terminal.Foreground(8, 2), 9);    // the frame in light blue
  EXPECT_FALSE(terminal.CursorVisible());

  terminal.SendKeys("\x1b[6~");  // PgDn
  ASSERT_TRUE(status("2")) << terminal.ScreenText();
  EXPECT_NE(terminal.RowText(3).find("Second node is online"), std::string::npos);
  terminal.SendKeys("\x1b[F");  // End
  ASSERT_TRUE(status("3")) << terminal.ScreenText();
  EXPECT_NE(terminal.RowText(3).find("Maintenance on Sunday night"), std::string::npos);
  terminal.SendKeys("\x1b[5~");  // PgUp
  ASSERT_TRUE(status("2")) << terminal.ScreenText();
  terminal.SendKeys("\x1b[H");  // Home
  ASSERT_TRUE(status("1")) << terminal.ScreenText();
  terminal.SendKeys(" ");
  ASSERT_TRUE(status("2")) << terminal.ScreenText();

  terminal.SendKeys("q");
  ASSERT_TRUE(terminal.WaitForExit(20s)) << terminal.ScreenText();
  EXPECT_EQ(terminal.ExitStatus(), 0);
  // The page shown last stays; the status line is gone and the cursor is below the page.
  EXPECT_NE(terminal.RowText(3).find("Second node is online"), std::string::npos);
  EXPECT_EQ(terminal.RowText(26), std::string(80, ' '));
  EXPECT_TRUE(terminal.CursorVisible());
  EXPECT_EQ(terminal.CursorRow(), 26);
  EXPECT_EQ(ModesDifference(terminal.ModesAtStart(), terminal.CurrentModes()), "");
}

}  // namespace
