#include "platform/terminal/screen_presenter.h"
#include "platform/pc/pc_colors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "util/cp437.h"

namespace {

using platform::CursorMove;
using platform::CursorPosition;
using platform::CursorShape;
using platform::ScreenBuffer;
using platform::ScreenPresenter;
using platform::SgrChange;

// The blank cells a frame draws (the cursor style sequence at its end holds a blank too).
long Blanks(const std::string& frame) {
  const std::string cells = frame.substr(0, frame.rfind("\x1b[?25h"));
  return std::count(cells.begin(), cells.end(), ' ');
}

TEST(ScreenEncoding, PcColorsMapToAnsiWithRedAndBlueSwapped) {
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 0, 4, 2, 6, 1, 5, 3, 7};
  for (int pc = 0; pc < 16; ++pc)
    EXPECT_EQ(platform::AnsiColor(pc), ansi[pc]) << "PC colour " << pc;
}

TEST(ScreenEncoding, SgrSendsOnlyWhatChanges) {
  struct Case {
    std::optional<std::uint8_t> from;
    std::uint8_t to;
    const char* expected;
  };
  const Case cases[] = {
      {std::nullopt, 0x07, "\x1b[0;37;40m"},  // unknown pen: reset, then everything
      {std::nullopt, 0x9E, "\x1b[0;93;44;5m"},
      {0x07, 0x07, ""},
      {0x07, 0x0E, "\x1b[93m"},     // yellow: bright brown
      {0x07, 0x01, "\x1b[34m"},     // PC blue is ANSI blue 4
      {0x07, 0x04, "\x1b[31m"},     // PC red is ANSI red 1
      {0x07, 0x0C, "\x1b[91m"},     // light red
      {0x07, 0x08, "\x1b[90m"},     // dark grey
      {0x07, 0x17, "\x1b[44m"},     // blue background
      {0x07, 0x4F, "\x1b[97;41m"},  // white on red
      {0x07, 0x87, "\x1b[5m"},      // blink
      {0x87, 0x07, "\x1b[25m"},     // steady again
      {0x1E, 0x9E, "\x1b[5m"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SgrChange(c.from, c.to), c.expected)
        << "from " << (c.from ? std::to_string(*c.from) : "unknown") << " to " << int(c.to);
  }
}

TEST(ScreenEncoding, CursorMovesTakeTheShortestForm) {
  struct Case {
    std::optional<CursorPosition> from;
    CursorPosition to;
    const char* expected;
  };
  const Case cases[] = {
      {std::nullopt, {1, 1}, "\x1b[H"},
      {std::nullopt, {1, 7}, "\x1b[7H"},
      {std::nullopt, {10, 5}, "\x1b[5;10H"},
      {CursorPosition{10, 5}, {10, 5}, ""},
      {CursorPosition{10, 5}, {11, 5}, "\x1b[C"},
      {CursorPosition{10, 5}, {14, 5}, "\x1b[4C"},
      {CursorPosition{10, 5}, {8, 5}, "\x1b[2D"},
      {CursorPosition{10, 5}, {1, 5}, "\r"},
      {CursorPosition{10, 5}, {10, 6}, "\x1b[B"},
      {CursorPosition{10, 5}, {10, 3}, "\x1b[2A"},
      {CursorPosition{10, 5}, {1, 6}, "\x1b[6H"},  // as short as "\x1b[B\r"
      {CursorPosition{10, 5}, {2, 6}, "\x1b[6;2H"},
      {CursorPosition{10, 25}, {1, 24}, "\x1b[A\r"},
      {CursorPosition{10, 5}, {70, 20}, "\x1b[20;70H"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CursorMove(c.from, c.to), c.expected) << "to " << c.to.column << "," << c.to.row;
  }
}

TEST(ScreenEncoding, CursorShapes) {
  EXPECT_EQ(platform::CursorShapeSequence(CursorShape::kHidden), "\x1b[?25l");
  EXPECT_EQ(platform::CursorShapeSequence(CursorShape::kUnderline), "\x1b[?25h\x1b[4 q");
  EXPECT_EQ(platform::CursorShapeSequence(CursorShape::kBlock), "\x1b[?25h\x1b[2 q");
}

TEST(ScreenPresenter, TheFirstFrameClearsAndDrawsEveryCellWithAutowrapOff) {
  ScreenPresenter presenter;
  ScreenBuffer screen;
  const std::string frame = presenter.Frame(screen);
  EXPECT_TRUE(frame.starts_with("\x1b[?7l\x1b[0m\x1b[H\x1b[2J\x1b[0;37;40m")) << frame;
  EXPECT_EQ(Blanks(frame), 80 * 25);
  EXPECT_TRUE(frame.ends_with("\x1b[H\x1b[?25h\x1b[4 q"));
}

TEST(ScreenPresenter, OnlyChangedCellsAreSent) {
  ScreenPresenter presenter;
  ScreenBuffer screen;
  presenter.Frame(screen);
  EXPECT_EQ(presenter.Frame(screen), "");

  screen.At(10, 5) = {'X', 0x07};
  EXPECT_EQ(presenter.Frame(screen), "\x1b[5;10HX\x1b[H");
  EXPECT_EQ(presenter.Frame(screen), "");

  // A run of changes is written in one go, with the colour change sent once.
  screen.At(1, 2) = {'A', 0x0E};
  screen.At(2, 2) = {'B', 0x0E};
  screen.At(3, 2) = {'C', 0x07};
  EXPECT_EQ(presenter.Frame(screen), "\x1b[B\x1b[93mAB\x1b[37mC\x1b[H");

  // The same character in another colour is a change too; the cursor follows the screen.
  screen.At(1, 2).attribute = 0x1E;
  screen.cursorColumn = 2;
  screen.cursorRow = 2;
  EXPECT_EQ(presenter.Frame(screen), "\x1b[B\x1b[93;44mA");
  screen.cursorShape = CursorShape::kBlock;
  EXPECT_EQ(presenter.Frame(screen), "\x1b[?25h\x1b[2 q");
  screen.cursorShape = CursorShape::kHidden;
  screen.cursorColumn = 40;
  EXPECT_EQ(presenter.Frame(screen), "\x1b[?25l");
}

// iCE colours: the blink bit gives backgrounds 8-15 (SGR 100-107) and blinks no more; a change
// of the mode draws again exactly the cells that have the bit.
TEST(ScreenPresenter, BrightBackgroundsTakeTheBlinkBit) {
  EXPECT_EQ(SgrChange(std::nullopt, 0x9E, true), "\x1b[0;93;104m");
  EXPECT_EQ(SgrChange(0x1E, 0x9E, true), "\x1b[104m");
  EXPECT_EQ(SgrChange(0x9E, 0x1E, true), "\x1b[44m");
  EXPECT_EQ(SgrChange(0x9E, 0xAE, true), "\x1b[102m");
  EXPECT_EQ(SgrChange(0x1E, 0x9E, false), "\x1b[5m");

  ScreenPresenter presenter;
  ScreenBuffer screen;
  screen.cursorShape = CursorShape::kHidden;
  screen.At(1, 1) = {'B', 0x9E};
  screen.At(3, 1) = {'N', 0x1E};
  presenter.Frame(screen);
  screen.brightBackgrounds = true;
  EXPECT_EQ(presenter.Frame(screen), "\x1b[H\x1b[0;93;104mB");
  screen.brightBackgrounds = false;
  EXPECT_EQ(presenter.Frame(screen), "\r\x1b[0;93;44;5mB");
}

TEST(ScreenPresenter, EveryByteIsShownAsItsGlyphNeverAsAControlCode) {
  ScreenPresenter presenter;
  ScreenBuffer screen;
  presenter.Frame(screen);
  std::string bytes;
  for (int byte = 0; byte < 32; ++byte) bytes += static_cast<char>(byte);
  bytes += '\x7f';
  bytes += '\xff';
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    screen.At(static_cast<int>(i) + 1, 1).character = static_cast<std::uint8_t>(bytes[i]);
  }
  const std::string frame = presenter.Frame(screen);
  // The glyphs, then the cursor back to the start of the row.
  EXPECT_EQ(frame, util::GlyphsToUtf8(bytes) + "\r");
  for (std::size_t i = 0; i + 1 < frame.size(); ++i) {
    const auto byte = static_cast<unsigned char>(frame[i]);
    EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << "control byte " << int(byte) << " at " << i;
  }
}

TEST(ScreenPresenter, ASmallTerminalShowsWhatFits) {
  ScreenPresenter presenter;
  presenter.Resize(40, 10);
  ScreenBuffer screen;
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    for (int column = 1; column <= platform::kScreenColumns; ++column) {
      screen.At(column, row).character = row > 10 ? 'B' : column > 40 ? 'R' : '.';
    }
  }
  screen.cursorColumn = 60;
  screen.cursorRow = 20;
  const std::string frame = presenter.Frame(screen);
  EXPECT_EQ(std::count(frame.begin(), frame.end(), '.'), 40 * 10);
  EXPECT_EQ(frame.find('R'), std::string::npos);
  EXPECT_EQ(frame.find('B'), std::string::npos);
  // After the last column the next row starts with an absolute move, never by wrapping.
  EXPECT_NE(frame.find("\x1b[2H"), std::string::npos);
  EXPECT_TRUE(frame.ends_with("\x1b[10;40H\x1b[?25h\x1b[4 q")) << frame;
}

TEST(ScreenPresenter, AResizeRepaintsEverything) {
  ScreenPresenter presenter;
  ScreenBuffer screen;
  presenter.Frame(screen);
  presenter.Resize(100, 40);
  const std::string frame = presenter.Frame(screen);
  EXPECT_TRUE(frame.starts_with("\x1b[?7l\x1b[0m\x1b[H\x1b[2J"));
  EXPECT_EQ(Blanks(frame), 80 * 25);
}

TEST(ScreenPresenter, TheResetLeavesTheCursorWhereTheShellPromptStarts) {
  ScreenPresenter presenter;
  EXPECT_EQ(presenter.ResetSequence(), "\x1b[0m\x1b[?7h\x1b[0 q\x1b[?25h");
  ScreenBuffer screen;
  // Inside a row: the start of the next row.
  screen.cursorRow = 18;
  screen.cursorColumn = 30;
  presenter.Frame(screen);
  EXPECT_EQ(presenter.ResetSequence(), "\x1b[0m\x1b[?7h\x1b[0 q\x1b[?25h\x1b[18H\r\n");
  // At the start of a row: that row, with no empty line before the prompt.
  screen.cursorColumn = 1;
  presenter.Frame(screen);
  EXPECT_EQ(presenter.ResetSequence(), "\x1b[0m\x1b[?7h\x1b[0 q\x1b[?25h\x1b[18H");
  // Below a given row, for a message that must not cover the screen.
  EXPECT_TRUE(presenter.ResetSequenceBelow(12).ends_with("\x1b[12H\r\n"));
  EXPECT_TRUE(presenter.ResetSequenceBelow(25).ends_with("\x1b[25H\r\n"));
  // A cursor row beyond a small terminal: a fresh line at its bottom.
  presenter.Resize(80, 12);
  presenter.Frame(screen);
  EXPECT_TRUE(presenter.ResetSequence().ends_with("\x1b[12H\r\n"));
}

TEST(ScreenPresenter, ALineBelowTheScreenShowsOnlyWhereTheTerminalHasRow26) {
  ScreenBuffer screen;
  platform::LineBelowScreen line;
  line.fill({'S', 0x70});

  ScreenPresenter tall;
  tall.Resize(80, 30);
  tall.Frame(screen);
  tall.SetLineBelow(line);
  const std::string shown = tall.Frame(screen);
  EXPECT_EQ(shown.rfind("\x1b[26H", 0), 0u) << shown;
  EXPECT_NE(shown.find(std::string(80, 'S')), std::string::npos);
  EXPECT_EQ(tall.Frame(screen), "");  // nothing changed
  // Taken away, the row is blanked in the default colours.
  tall.SetLineBelow(std::nullopt);
  const std::string blanked = tall.Frame(screen);
  EXPECT_NE(blanked.find("\x1b[37;40m"), std::string::npos) << blanked;
  EXPECT_EQ(Blanks(blanked), 80);

  ScreenPresenter exact;
  exact.Resize(80, 25);
  exact.Frame(screen);
  exact.SetLineBelow(line);
  EXPECT_EQ(exact.Frame(screen).find('S'), std::string::npos);
}

}  // namespace
