#include "caller_terminal/caller_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "caller_terminal/screen_pages.h"
#include "screen_file_pages.h"
#include "test_machine.h"

namespace {

using caller::CallerScreen;

// A row's characters without its trailing blanks, as code page 437 bytes.
std::string RowOf(const platform::ScreenBuffer& screen, int row) {
  const std::string text = testkit::RowText(screen, row);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

struct DrawCase {
  const char* what;
  std::string bytes;
  int row;
  std::string text;  // the row after the bytes, without trailing blanks
  int cursorColumn;
  int cursorRow;
};

TEST(CallerScreen, DrawsWhatACallersTerminalDraws) {
  const std::vector<DrawCase> cases{
      {"text", "AB", 1, "AB", 3, 1},
      {"position", "\x1b[5;10HX", 5, "         X", 11, 5},
      {"position f", "\x1b[5;3fX", 5, "  X", 4, 5},
      {"home without numbers", "AB\x1b[HX", 1, "XB", 2, 1},
      {"up", "\x1b[10;10H\x1b[2AX", 8, "         X", 11, 8},
      {"down", "\x1b[2BX", 3, "X", 2, 3},
      {"forward", "\x1b[5CX", 1, "     X", 7, 1},
      {"back", "\x1b[10C\x1b[3DX", 1, "       X", 9, 1},
      {"moves stop at the edges", "\x1b[99;99H", 1, "", 80, 25},
      {"up past the top", "\x1b[3;1H\x1b[9AX", 1, "X", 2, 1},
      {"huge counts", "\x1b[99999999999CX", 1, std::string(79, ' ') + "X", 1, 2},
      {"erase to the line end", "ABCDE\x1b[3D\x1b[K", 1, "AB", 3, 1},
      {"erase to the line start", "ABCDE\x1b[3D\x1b[1K", 1, "   DE", 3, 1},
      {"erase the line", "ABCDE\x1b[2K", 1, "", 6, 1},
      {"erase below", "A\r\nBC\x1b[2;2H\x1b[J", 2, "B", 2, 2},
      {"erase above", "A\r\nBCD\x1b[2;2H\x1b[1J", 2, "  D", 2, 2},
      {"clear homes the cursor", "ABC\x1b[5;5H\x1b[2JX", 1, "X", 2, 1},
      {"save and restore", "\x1b[5;5H\x1b[s\x1b[1;1HX\x1b[uY", 5, "    Y", 6, 5},
      {"save and restore, DEC form",
       "\x1b[5;5H\x1b"
       "7\x1b[1;1HX\x1b"
       "8Y",
       5, "    Y", 6, 5},
      {"autowrap at column 80", std::string(81, 'a'), 2, "a", 2, 2},
      {"no autowrap", "\x1b[?7l" + std::string(81, 'a') + "b", 1, std::string(79, 'a') + "b", 80,
       1},
      {"autowrap back on", "\x1b[?7l\x1b[?7h" + std::string(81, 'a'), 2, "a", 2, 2},
      {"line feed scrolls at row 25", "X\x1b[25;1HY\n", 24, "Y", 2, 25},
      {"scrolling moves everything up", "X\x1b[25;1H\n", 1, "", 1, 25},
      {"carriage return", "AB\rC", 1, "CB", 2, 1},
      {"line feed keeps the column", "A\nB", 2, " B", 3, 2},
      {"backspace", "AB\bC", 1, "AC", 3, 1},
      {"backspace at column 1", "\bX", 1, "X", 2, 1},
      {"tab", "A\tB", 1, "A       B", 10, 1},
      {"tab at the end of the row", "\x1b[1;79H\tX", 2, "", 1, 2},
      {"byte 26 ends the screen",
       "AB\x1a"
       "CD\x1b[2J",
       1, "AB", 3, 1},
      {"unknown sequences are skipped",
       "A\x1b[?25lB\x1b[5nC\x1b(BD\x1b[=1;2xE\x1b[1 qF\x1b"
       "cG",
       1, "ABCDEFG", 8, 1},
      {"NUL and BEL draw nothing", std::string("A\0\x07\x7f", 4) + "B", 1,
       "A\x7f"
       "B",
       4, 1},
      {"a broken sequence is dropped", "\x1b[12\x80X", 1, "\x80X", 3, 1},
      {"escape restarts a sequence", "\x1b[1\x1b[3CX", 1, "   X", 5, 1},
      {"a sequence with an intermediate byte is not the plain one", "\x1b[5;5H\x1b[1 AX", 5,
       "    X", 6, 5},
      {"escape before a high byte starts nothing",
       "A\x1b\xC4"
       "B",
       1,
       "A\x1b\xC4"
       "B",
       5, 1},
      {"escape before byte 80", "\x1b\x80", 1, "\x1b\x80", 3, 1},
      {"escape and an intermediate before a high byte", "\x1b(\xC4X", 1, "X", 2, 1},
  };
  for (const DrawCase& test : cases) {
    CallerScreen terminal;
    terminal.Feed(test.bytes);
    EXPECT_EQ(RowOf(terminal.Screen(), test.row), test.text) << test.what;
    EXPECT_EQ(terminal.Screen().cursorColumn, test.cursorColumn) << test.what;
    EXPECT_EQ(terminal.Screen().cursorRow, test.cursorRow) << test.what;
  }
}

struct ColorCase {
  const char* bytes;
  std::uint8_t attribute;  // of the X
};

TEST(CallerScreen, ColorsBecomePcAttributes) {
  const std::vector<ColorCase> cases{
      {"X", 0x07},
      {"\x1b[0;1;34mX", 0x09},  // light blue: ANSI blue is PC 1
      {"\x1b[31;44mX", 0x14},   // red on blue
      {"\x1b[33;1mX", 0x0E},    // bold brown is yellow
      {"\x1b[1;30mX", 0x08},    // dark grey
      {"\x1b[5mX", 0x87},       // blink
      {"\x1b[7mX", 0x70},       // reverse
      {"\x1b[1;31;7mX", 0x48},  // reverse keeps the bold on the foreground
      {"\x1b[1;31m\x1b[0mX", 0x07},
      {"\x1b[1;31m\x1b[mX", 0x07},
      {"\x1b[1;5;7;32;45m\x1b[22;25;27;39;49mX", 0x07},
      {"\x1b[42m\x1b[2JX", 0x27},
  };
  for (const ColorCase& test : cases) {
    CallerScreen terminal;
    terminal.Feed(test.bytes);
    EXPECT_EQ(terminal.Screen().At(1, 1).attribute, test.attribute) << test.bytes;
  }
  // Clearing and erasing fill with the background of the moment.
  CallerScreen terminal;
  terminal.Feed("\x1b[44m\x1b[2J\x1b[41m\x1b[K");
  EXPECT_EQ(terminal.Screen().At(80, 25).attribute, 0x17);
  EXPECT_EQ(terminal.Screen().At(80, 1).attribute, 0x47);
}

std::vector<std::string> PageTexts(std::string_view bytes, int linesPerPage) {
  std::vector<std::string> texts;
  for (const platform::ScreenBuffer& page : testkit::ScreenPages(bytes, linesPerPage)) {
    texts.push_back(RowOf(page, 1) + "|" + RowOf(page, 2));
  }
  return texts;
}

std::string Lines(int from, int to) {
  std::string lines;
  for (int line = from; line <= to; ++line) lines += "line " + std::to_string(line) + "\r\n";
  return lines;
}

TEST(ScreenPages, EachClearStartsAPage) {
  using Texts = std::vector<std::string>;
  EXPECT_EQ(PageTexts("\x1b[2JA\x1b[2JB\r\nC", 25), (Texts{"A|", "B|C"}));
  // Nothing drawn before a clear (or at the end after one) is no page.
  EXPECT_EQ(PageTexts("\x1b[40m\x1b[2J\x1b[2JA\x1b[2J", 25), (Texts{"A|"}));
  EXPECT_EQ(PageTexts("\x1b[2J", 25), (Texts{"|"}));
  EXPECT_EQ(PageTexts("", 25), (Texts{"|"}));
  // What follows byte 26 is never shown.
  EXPECT_EQ(PageTexts("\x1b[2JA\x1a\x1b[2JB", 25), (Texts{"A|"}));
}

TEST(ScreenPages, AFileWithoutClearsIsPagedByLines) {
  using Texts = std::vector<std::string>;
  EXPECT_EQ(PageTexts(Lines(1, 45), 20),
            (Texts{"line 1|line 2", "line 21|line 22", "line 41|line 42"}));
  EXPECT_EQ(PageTexts(Lines(1, 30), 25), (Texts{"line 1|line 2", "line 26|line 27"}));
  // A full page does not scroll: the last line end is not drawn.
  const auto pages = testkit::ScreenPages(Lines(1, 25), 25);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(RowOf(pages[0], 1), "line 1");
  EXPECT_EQ(RowOf(pages[0], 25), "line 25");
  // Lone LF (which keeps the column) and CR LF both end a line; byte 26 ends the file.
  EXPECT_EQ(PageTexts("a\nb\r\nc\x1a" + Lines(1, 40), 2), (Texts{"a| b", "c|"}));
}

TEST(ScreenPages, PageTextIs25LinesOfUtf8WithoutTrailingBlanks) {
  CallerScreen terminal;
  terminal.Feed("\x1b[2;3H\xC4\xB3 x   \x1b[25;80H\x01");
  const std::string text = caller::PageText(terminal.Screen());
  EXPECT_EQ(text, "\n  \u2500\u2502 x\n" + std::string(23, '\n'));
}

}  // namespace

namespace {

using caller::CallerScreen;

std::string FirstRow(std::string_view bytes) {
  CallerScreen terminal;
  terminal.Feed(bytes);
  terminal.Finish();
  return RowOf(terminal.Screen(), 1);
}

struct GlyphCase {
  const char* what;
  std::string bytes;
  std::string row;  // row 1 afterwards, as code page 437 bytes
};

// A CP437 terminal draws the glyph of a control byte; only the board's two display codes in
// their places vanish.
TEST(CallerScreen, ControlBytesDrawTheirGlyphs) {
  const std::vector<GlyphCase> cases{
      {"heart and arrow",
       "A\x03"
       "B\x10"
       "C",
       "A\x03"
       "B\x10"
       "C"},
      {"every other control byte", "\x02\x04\x06\x0b\x0e\x1c\x1f", "\x02\x04\x06\x0b\x0e\x1c\x1f"},
      {"bytes 80-9F are glyphs", "\x9c\x9d\x9b", "\x9c\x9d\x9b"},
      {"05 after a clear is the board's",
       "X\x1b[2J\x05"
       "A",
       "A"},
      {"05 elsewhere",
       "\x05"
       "A\x1b[2JB\x05",
       "B\x05"},
      {"01 before CR LF is the board's", "A\x01\r\nB", "A"},
      {"01 elsewhere",
       "\x01"
       "A\x01",
       "\x01"
       "A\x01"},
      {"01 before a lone CR", "AB\x01\rC", "CB\x01"},
      {"01 before LF", "A\x01\n", "A\x01"},
      {"two 01 before CR LF", "A\x01\x01\r\n", "A\x01"},
      {"FF clears and homes",
       "AB\x0c"
       "C",
       "C"},
  };
  for (const GlyphCase& test : cases) {
    EXPECT_EQ(FirstRow(test.bytes), test.row) << test.what;
  }
}

TEST(CallerScreen, StringsAreSkippedWhole) {
  const std::vector<GlyphCase> cases{
      {"OSC to BEL",
       "A\x1b]0;window title\x07"
       "B",
       "AB"},
      {"OSC to ST", "A\x1b]0;title\x1b\\B", "AB"},
      {"DCS, APC, PM, SOS",
       "A\x1bPq#0\x1b\\B\x1b_x\x1b\\C\x1b^y\x07"
       "D\x1bXz\x1b\\E",
       "ABCDE"},
      {"a sequence ends a string and counts", "A\x1b]0;t\x1b[3CB", "A   B"},
      {"8-bit forms are glyphs",
       "\x9d"
       "0;x\x9c",
       "\x9d"
       "0;x\x9c"},
      {"strings skip control bytes",
       "A\x1b]\r\n\x03\x07"
       "B",
       "AB"},
  };
  for (const GlyphCase& test : cases) {
    EXPECT_EQ(FirstRow(test.bytes), test.row) << test.what;
  }
  // A string that never ends is cut after 1 MiB; what follows is drawn.
  const std::string endless = "\x1b]" + std::string(caller::kLongestString + 1, 'x') + "Z";
  EXPECT_EQ(FirstRow(endless), "xZ");
}

TEST(CallerScreen, ExtendedColoursAndIceColours) {
  const std::vector<ColorCase> cases{
      {"\x1b[38;5;208mX", 0x07},  // 5 and 208 are not blink and not a colour code
      {"\x1b[38;5;1mX", 0x07},    // nor is 1 bold
      {"\x1b[48;5;1;1mX", 0x0F}, {"\x1b[38;2;5;5;5;44mX", 0x17}, {"\x1b[48;2;1;2;3mX", 0x07},
  };
  for (const ColorCase& test : cases) {
    CallerScreen terminal;
    terminal.Feed(test.bytes);
    EXPECT_EQ(terminal.Screen().At(1, 1).attribute, test.attribute) << test.bytes;
  }
  CallerScreen terminal;
  EXPECT_FALSE(terminal.Screen().brightBackgrounds);
  terminal.Feed("\x1b[?33h\x1b[5;44mX");
  EXPECT_TRUE(terminal.Screen().brightBackgrounds);
  EXPECT_EQ(terminal.Screen().At(1, 1).attribute, 0x97);
  terminal.Feed("\x1b[?33l");
  EXPECT_FALSE(terminal.Screen().brightBackgrounds);
}

// Rows 1 to 3 of each page, each without trailing blanks, joined by "|".
std::vector<std::string> PageTops(std::string_view bytes, int linesPerPage = 0) {
  std::vector<std::string> tops;
  for (const platform::ScreenBuffer& page : testkit::ScreenPages(bytes, linesPerPage)) {
    tops.push_back(RowOf(page, 1) + "|" + RowOf(page, 2) + "|" + RowOf(page, 3));
  }
  return tops;
}

TEST(ScreenPages, EveryRowIsOnExactlyOnePage) {
  using Tops = std::vector<std::string>;
  // A long first line wraps into three rows; the 25 lines after it still all show.
  const std::string longLine(239, 'L');
  const auto pages = testkit::ScreenPages(longLine + "\r\n" + Lines(1, 25), 0);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(RowOf(pages[0], 1), std::string(80, 'L'));
  EXPECT_EQ(RowOf(pages[0], 3), std::string(79, 'L'));
  EXPECT_EQ(RowOf(pages[0], 4), "line 1");
  EXPECT_EQ(RowOf(pages[0], 25), "line 22");
  EXPECT_EQ(PageTops(longLine + "\r\n" + Lines(1, 25))[1], "line 23|line 24|line 25");
  // A wrap at the last cell turns the page as a line feed there does.
  EXPECT_EQ(
      PageTops(std::string(25 * 80, '.') + "Y"),
      (Tops{"" + std::string(80, '.') + "|" + std::string(80, '.') + "|" + std::string(80, '.'),
            "Y||"}));
  EXPECT_EQ(PageTops(Lines(1, 30)), (Tops{"line 1|line 2|line 3", "line 26|line 27|line 28"}));
  // FF starts a page as a clear-screen does.
  EXPECT_EQ(PageTops("A\fB\f\f"), (Tops{"A||", "B||"}));
  // A page that a clear, a FF or the last byte leaves empty is no page; blank lines are rows.
  EXPECT_EQ(PageTops(std::string(30, '\n')), (Tops{"||"}));
}

TEST(ScreenPages, TheTerminalStateCarriesIntoTheNextPage) {
  // A colour set on line 25, bold on line 26: light blue, not bright white.
  const auto pages = testkit::ScreenPages(Lines(1, 24) + "\x1b[34mline 25\r\n\x1b[1mX", 0);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1].At(1, 1).character, 'X');
  EXPECT_EQ(pages[1].At(1, 1).attribute, 0x09);
  EXPECT_EQ(pages[1].cursorRow, 1);
  // The modes too: no autowrap and iCE colours stay on.
  const auto modes = testkit::ScreenPages("\x1b[?7l\x1b[?33hA\fB" + std::string(100, 'x'), 0);
  ASSERT_EQ(modes.size(), 2u);
  EXPECT_TRUE(modes[1].brightBackgrounds);
  EXPECT_EQ(RowOf(modes[1], 2), "");
}

TEST(ScreenPages, InputThatEndsNoPageIsCutEveryMebibyte) {
  std::string zeros(2 * caller::kLongestPage + 10, '\0');
  const auto pages = testkit::ScreenPages(zeros + "X", 0);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(RowOf(pages[2], 1), "X");
  EXPECT_EQ(testkit::ScreenPages(zeros, 0).size(), 2u);
}

TEST(ScreenPages, TheCutComesAfterExactlyOneMebibyte) {
  const auto pages = testkit::ScreenPages(std::string(caller::kLongestPage, '\0') + "Z", 0);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(RowOf(pages[0], 1), "");
  EXPECT_EQ(RowOf(pages[1], 1), "Z");
}

// The pages as 25 rows each, every row without trailing blanks.
std::vector<std::vector<std::string>> PageRows(std::string_view bytes, int linesPerPage = 0) {
  std::vector<std::vector<std::string>> pages;
  for (const platform::ScreenBuffer& page : testkit::ScreenPages(bytes, linesPerPage)) {
    std::vector<std::string> rows;
    for (int row = 1; row <= platform::kScreenRows; ++row) rows.push_back(RowOf(page, row));
    pages.push_back(rows);
  }
  return pages;
}

// The rows "line from" to "line to".
std::vector<std::string> LineRows(int from, int to) {
  std::vector<std::string> rows;
  for (int line = from; line <= to; ++line) rows.push_back("line " + std::to_string(line));
  return rows;
}

// A page of the given rows one after another, blank rows to 25.
std::vector<std::string> Page(const std::vector<std::vector<std::string>>& parts) {
  std::vector<std::string> rows;
  for (const auto& part : parts) rows.insert(rows.end(), part.begin(), part.end());
  rows.resize(platform::kScreenRows);
  return rows;
}

struct TurnCase {
  const char* what;
  std::string bytes;
  std::vector<std::vector<std::string>> pages;
};

// A page holds the rows that the scrolling terminal holds, cut every 25 rows from the last
// clear-screen; until its rows have left the screen, moves and drawing still reach them.
TEST(ScreenPages, PagesAreTheRowsOfTheScrollingTerminal) {
  const std::vector<TurnCase> cases{
      {"a lone LF that turns keeps the column",
       Lines(1, 24) + "ABC\nD",
       {Page({LineRows(1, 24), {"ABC"}}), Page({{"   D"}})}},
      {"moves and drawing go back up into the page above",
       Lines(1, 24) + "line 25\r\nnext\x1b[AU\x1b[1;1HTOP\x1b[25;3HX",
       {Page({{"line 1", "TOPe 2"}, LineRows(3, 24), {"lineU25"}}), Page({{"neXt"}})}},
      {"a last line end that scrolls adds no page", Lines(1, 25), {Page({LineRows(1, 25)})}},
      {"a clear ends the page above and the page below",
       Lines(1, 30) + "\x1b[2Jafter",
       {Page({LineRows(1, 25)}), Page({LineRows(26, 30)}), Page({{"after"}})}},
      {"a page whose rows all left the screen is done",
       Lines(1, 50) + "\x1b[1;1HZ",
       {Page({LineRows(1, 25)}), Page({{"line 26", "Zine 27"}, LineRows(28, 50)})}},
      {"pages are cut every 25 rows from the last clear",
       "x\fA\r\n" + Lines(2, 26) + "\x1b[HB",
       {Page({{"x"}}), Page({{"A", "line 2", "Bine 3"}, LineRows(4, 25)}), Page({{"line 26"}})}},
  };
  for (const TurnCase& test : cases) {
    EXPECT_EQ(PageRows(test.bytes), test.pages) << test.what;
  }
}

// A row that scrolls in takes the colour of that moment; the rows that the file never reaches
// stay black.
TEST(ScreenPages, ARowThatScrollsInTakesTheColourOfThatMoment) {
  const auto pages = testkit::ScreenPages(Lines(1, 24) + "\x1b[43mB25\x1b[K\r\n\x1b[0mX", 0);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(RowOf(pages[0], 25), "B25");
  EXPECT_EQ(pages[0].At(1, 25).attribute, 0x67);
  EXPECT_EQ(pages[0].At(80, 25).attribute, 0x67);
  EXPECT_EQ(pages[0].At(80, 24).attribute, 0x07);
  EXPECT_EQ(RowOf(pages[1], 1), "X");
  EXPECT_EQ(pages[1].At(1, 1).attribute, 0x07);
  EXPECT_EQ(pages[1].At(2, 1).attribute, 0x67);
  EXPECT_EQ(pages[1].At(80, 1).attribute, 0x67);
  for (int row = 2; row <= platform::kScreenRows; ++row) {
    EXPECT_EQ(RowOf(pages[1], row), "") << row;
    EXPECT_EQ(pages[1].At(1, row).attribute, 0x07) << row;
    EXPECT_EQ(pages[1].At(80, row).attribute, 0x07) << row;
  }
}

}  // namespace
