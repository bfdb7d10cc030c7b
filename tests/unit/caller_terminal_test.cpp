/*
 * Feeds byte strings to a terminal emulator and compares the resulting screen, cursor and colour
 * attributes with expected values. The drawing and colour tests walk tables of cases, with a new
 * terminal for each, so modes and colours cannot leak from one case to the next. The paging tests
 * pass whole inputs to ScreenPages and look at the first rows of each page it returns. RowOf
 * underlies the text checks by reducing a row to its visible bytes, and Lines builds the numbered
 * input for paging.
 */
#include "app/caller_terminal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screen_pages.h"

namespace {

using app::CallerTerminal;

// A row's characters without its trailing blanks, as code page 437 bytes.
std::string RowOf(const platform::ScreenBuffer& screen, int row) {
  // Columns and rows count from 1, so the loop runs from 1 up to and including kScreenColumns.
  std::string text;
  for (int column = 1; column <= platform::kScreenColumns; ++column) {
    text += static_cast<char>(screen.At(column, row).character);
  }
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an empty
  // string.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// One input with the single row it is judged by; changes to other rows go unnoticed unless they
// move the cursor.
struct DrawCase {
  const char* what;
  std::string bytes;
  int row;
  std::string text;  // the row after the bytes, without trailing blanks
  // Where the next character would go, counted from 1: after "AB" it is column 3.
  int cursorColumn;
  int cursorRow;
};

TEST(CallerTerminal, DrawsWhatACallersTerminalDraws) {
  // Literals are split where a hex escape would otherwise swallow the next character, as in "\x1b"
  // "7". Wrapping happens as soon as column 80 is filled: in "huge counts" the move stops at
  // column 80, X lands there and the cursor is already at column 1 of row 2. Erasing to the line
  // start includes the cursor's cell: ABCDE leaves the cursor at column 6, three back is column 3,
  // and columns 1 to 3 go blank.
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
      {"control bytes draw nothing",
       "A\x01\x05\x07\x0c\x7f"
       "B",
       1,
       "A\x7f"
       "B",
       4, 1},
      {"a broken sequence is dropped", "\x1b[12\x80X", 1, "\x80X", 3, 1},
      {"escape restarts a sequence", "\x1b[1\x1b[3CX", 1, "   X", 5, 1},
  };
  for (const DrawCase& test : cases) {
    CallerTerminal terminal;
    terminal.Feed(test.bytes);
    EXPECT_EQ(RowOf(terminal.Screen(), test.row), test.text) << test.what;
    EXPECT_EQ(terminal.Screen().cursorColumn, test.cursorColumn) << test.what;
    EXPECT_EQ(terminal.Screen().cursorRow, test.cursorRow) << test.what;
  }
}

struct ColorCase {
  const char* bytes;
  // Low four bits are the foreground, with 8 for bright; the next three are the background; 0x80
  // is blink.
  std::uint8_t attribute;  // of the X
};

TEST(CallerTerminal, ColorsBecomePcAttributes) {
  // ANSI and PC swap red and blue: 31;44 is ANSI red 1 on blue 4, which becomes PC red 4 on blue
  // 1, so 0x14.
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
    CallerTerminal terminal;
    terminal.Feed(test.bytes);
    EXPECT_EQ(terminal.Screen().At(1, 1).attribute, test.attribute) << test.bytes;
  }
  // Clearing and erasing fill with the background of the moment.
  CallerTerminal terminal;
  // The clear paints the whole screen blue and homes the cursor, so the erase under red reaches
  // row 1 alone. The last cell of the screen therefore keeps 0x17 while the end of row 1 turns
  // 0x47.
  terminal.Feed("\x1b[44m\x1b[2J\x1b[41m\x1b[K");
  EXPECT_EQ(terminal.Screen().At(80, 25).attribute, 0x17);
  EXPECT_EQ(terminal.Screen().At(80, 1).attribute, 0x47);
}

// Shows two rows per page, so a blank page reads "|" and text from row 3 down is not compared.
std::vector<std::string> PageTexts(std::string_view bytes, int linesPerPage) {
  std::vector<std::string> texts;
  for (const platform::ScreenBuffer& page : app::ScreenPages(bytes, linesPerPage)) {
    texts.push_back(RowOf(page, 1) + "|" + RowOf(page, 2));
  }
  return texts;
}

// The last line gets its CR LF too, which is what puts a full page at the brink of scrolling.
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
  // Input that draws nothing still yields one blank page, so the result is not empty here.
  EXPECT_EQ(PageTexts("\x1b[2J", 25), (Texts{"|"}));
  EXPECT_EQ(PageTexts("", 25), (Texts{"|"}));
  // What follows byte 26 is never shown.
  EXPECT_EQ(PageTexts("\x1b[2JA\x1a\x1b[2JB", 25), (Texts{"A|"}));
}

TEST(ScreenPages, AFileWithoutClearsIsPagedByLines) {
  using Texts = std::vector<std::string>;
  // Pages of 20 split 45 lines into 1 to 20, 21 to 40 and 41 to 45.
  EXPECT_EQ(PageTexts(Lines(1, 45), 20),
            (Texts{"line 1|line 2", "line 21|line 22", "line 41|line 42"}));
  EXPECT_EQ(PageTexts(Lines(1, 30), 25), (Texts{"line 1|line 2", "line 26|line 27"}));
  // A full page does not scroll: the last line end is not drawn.
  const auto pages = app::ScreenPages(Lines(1, 25), 25);
  // ASSERT stops the test here, since the lines below index pages[0].
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(RowOf(pages[0], 1), "line 1");
  EXPECT_EQ(RowOf(pages[0], 25), "line 25");
  // Lone LF (which keeps the column) and CR LF both end a line; byte 26 ends the file.
  EXPECT_EQ(PageTexts("a\nb\r\nc\x1a" + Lines(1, 40), 2), (Texts{"a| b", "c|"}));
}

TEST(ScreenPages, PageTextIs25LinesOfUtf8WithoutTrailingBlanks) {
  CallerTerminal terminal;
  // The 01 byte in the last cell draws nothing, so row 25 stays blank in the text.
  terminal.Feed("\x1b[2;3H\xC4\xB3 x   \x1b[25;80H\x01");
  const std::string text = app::PageText(terminal.Screen());
  // One line end for row 1, one for row 2 and 23 for rows 3 to 25 make 25.
  EXPECT_EQ(text, "\n  \u2500\u2502 x\n" + std::string(23, '\n'));
}

}  // namespace
