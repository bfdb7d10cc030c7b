/*
 * Tests the text windows, the frames of their opening animation, direct writes to the screen and
 * the saved-screen slots on a simulated 80 by 25 screen. Opening a window saves what lies under it
 * and its shadow, plays growing frames with a pause after each and draws the final frame; closing
 * puts the saved cells back. Windows form a stack of at most ten, so they close in reverse order
 * of opening. The tests copy the cell array before a step and compare it afterwards. Window
 * corners count from 1, column first, while the array is indexed from 0.
 */
#include "ui/windows.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "platform/pc/surface.h"
#include "test_machine.h"
#include "ui/screen_slots.h"
#include "ui/window_growth.h"

namespace {

using testkit::BasicTestMachine;
using testkit::FakeClock;
using testkit::TestMachine;

using platform::Cell;
using platform::kScreenColumns;
using platform::kScreenRows;

// Every cell a different character and attribute, so that a restore that puts a cell in the
// wrong place or forgets its attribute shows.
void FillWithPattern(platform::ScreenBuffer& screen) {
  // The characters repeat after 90 cells and the attributes after 256, so a pair comes back only
  // after 11520 cells, far more than the 2000 of the screen. The blank, code 32, is never used.
  for (int i = 0; i < kScreenColumns * kScreenRows; ++i) {
    screen.cells[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(33 + i % 90),
                                                 static_cast<std::uint8_t>(i * 7 % 256)};
  }
}

struct WindowsTest : ::testing::Test {
  WindowsTest() { FillWithPattern(test.Screen()); }
  Cell At(int column, int row) { return test.Screen().At(column, row); }

  struct Glyph {
    int column;
    int row;
    std::uint8_t character;
  };
  void ExpectGlyphs(std::initializer_list<Glyph> glyphs) {
    for (const Glyph& glyph : glyphs) {
      EXPECT_EQ(At(glyph.column, glyph.row).character, glyph.character)
          << "column " << glyph.column << " row " << glyph.row;
    }
  }

  TestMachine test;
  ui::Windows windows{test.machine};
  ui::ScreenSlots slots{platform::Surface(test.machine)};
  platform::Surface surface{test.machine};
};

TEST_F(WindowsTest, CloseRestoresEveryCellWithAndWithoutShadow) {
  for (const std::uint8_t style : {1, 6, 219}) {
    const auto before = test.Screen().cells;
    windows.OpenWindowAnimated(10, 5, 30, 10, 15, 1, style);
    EXPECT_NE(test.Screen().cells, before) << "style " << int{style};
    windows.CloseWindow();
    EXPECT_EQ(test.Screen().cells, before) << "style " << int{style};
    EXPECT_EQ(windows.WindowCount(), 0);
  }
}

TEST_F(WindowsTest, ShadowRecolorsLeftColumnsAndBottomRowOnly) {
  const auto before = test.Screen().cells;
  windows.OpenWindowAnimated(10, 5, 30, 10, 14, 1, 6);
  // Background times 16 plus foreground: 1 * 16 + 14 = 0x1E.
  const std::uint8_t window = ui::MakeAttr(14, 1);
  EXPECT_EQ(At(10, 5), (Cell{0xDA, window}));
  EXPECT_EQ(At(30, 5), (Cell{0xBF, window}));
  EXPECT_EQ(At(10, 10), (Cell{0xC0, window}));
  EXPECT_EQ(At(30, 10), (Cell{0xD9, window}));
  EXPECT_EQ(At(20, 5), (Cell{0xC4, window}));
  EXPECT_EQ(At(10, 7), (Cell{0xB3, window}));
  EXPECT_EQ(At(20, 7), (Cell{' ', window}));
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell old = before[static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1)];
      const bool inWindow = column >= 10 && column <= 30 && row >= 5 && row <= 10;
      // The shadow is the window moved two columns left and one row down: columns 8 to 28, rows 6
      // to 11. The part not under the window keeps its characters and takes attribute 0x07.
      const bool inShadow = (row >= 6 && row <= 11 && (column == 8 || column == 9)) ||
                            (row == 11 && column >= 8 && column <= 28);
      if (inWindow) continue;
      const Cell expected = inShadow ? Cell{old.character, 0x07} : old;
      EXPECT_EQ(At(column, row), expected) << column << "," << row;
    }
  }
  // The loop above also covers the corners of the saved rectangle (8,5)-(30,11) that the
  // shadow leaves alone: (8,5), (9,5) and (29,11), (30,11). Closing gives them back too.
  windows.CloseWindow();
  EXPECT_EQ(test.Screen().cells, before);
}

TEST_F(WindowsTest, ShadowStyleWithoutRoomDrawsNoShadow) {
  // The first window would need shadow columns 0 and 1, the second row 26. A shadow that does not
  // fit is left out as a whole, so style 6 must look like style 1.
  for (const ui::Rect window : {ui::Rect{2, 5, 30, 10}, ui::Rect{10, 5, 30, 25}}) {
    windows.OpenWindowAnimated(window.x1, window.y1, window.x2, window.y2, 0, 7, 1);
    const auto single = test.Screen().cells;
    windows.CloseWindow();
    windows.OpenWindowAnimated(window.x1, window.y1, window.x2, window.y2, 0, 7, 6);
    EXPECT_EQ(test.Screen().cells, single);
    windows.CloseWindow();
  }
}

TEST_F(WindowsTest, FrameStyles) {
  struct Case {
    std::uint8_t style;
    std::uint8_t corner;
    std::uint8_t edge;
    bool shadow;
  };
  // Styles 5 and 9 draw the frames of 0 and 4 with a shadow, as 6 does for 1; 219 is used as the
  // frame character itself.
  for (const Case c :
       {Case{0, ' ', ' ', false}, Case{5, ' ', ' ', true}, Case{2, 0xC9, 0xCD, false},
        Case{3, 0xD6, 0xC4, false}, Case{4, 0xD5, 0xCD, false}, Case{9, 0xD5, 0xCD, true},
        Case{219, 219, 219, false}}) {
    windows.OpenWindowAnimated(10, 5, 30, 10, 0, 7, c.style);
    EXPECT_EQ(At(10, 5), (Cell{c.corner, 0x70})) << int{c.style};
    EXPECT_EQ(At(11, 5), (Cell{c.edge, 0x70})) << int{c.style};
    // Column 8, row 11 is the shadow's lower left corner. The pattern gives it attribute 807 * 7 %
    // 256 = 17, so 0x07 there can only come from a shadow.
    EXPECT_EQ(At(8, 11).attribute == 0x07, c.shadow) << int{c.style};
    windows.CloseWindow();
  }
  windows.OpenWindowAnimated(10, 5, 30, 10, 0, 7, 3);
  ExpectGlyphs({{30, 5, 0xB7}, {10, 10, 0xD3}, {30, 10, 0xBD}, {30, 7, 0xBA}});
}

TEST_F(WindowsTest, TwoColumnAndTwoRowWindows) {
  const auto before = test.Screen().cells;
  windows.OpenWindowAnimated(40, 5, 41, 9, 15, 4, 2);
  ExpectGlyphs(
      {{40, 5, 0xC9}, {41, 5, 0xBB}, {40, 7, 0xBA}, {41, 7, 0xBA}, {40, 9, 0xC8}, {41, 9, 0xBC}});
  EXPECT_EQ(At(39, 7), before[6 * 80 + 38]);
  EXPECT_EQ(At(42, 7), before[6 * 80 + 41]);
  windows.CloseWindow();

  windows.OpenWindowAnimated(10, 20, 20, 21, 15, 4, 1);
  ExpectGlyphs({{10, 20, 0xDA}, {15, 20, 0xC4}, {10, 21, 0xC0}, {15, 21, 0xC4}, {20, 21, 0xD9}});
  windows.CloseWindow();
  EXPECT_EQ(test.Screen().cells, before);
}

TEST_F(WindowsTest, EleventhWindowIsRefusedWithAConsoleLine) {
  std::vector<std::array<Cell, 2000>> beforeEach;
  for (int i = 0; i < ui::kMaxWindows; ++i) {
    beforeEach.push_back(test.Screen().cells);
    // Each window lies two columns right and one row down from the one before, so they overlap and
    // a wrong closing order would show. The last ends at column 58, row 21.
    windows.OpenWindowAnimated(2 + i * 2, 2 + i, 40 + i * 2, 12 + i, i, 7 - i % 7, 1);
  }
  EXPECT_EQ(windows.WindowCount(), 10);
  // The refusal is written at the cursor; row 24 keeps it clear of the windows, and its line end
  // moves the cursor to row 25 without scrolling.
  surface.GotoXY(1, 24);
  const auto full = test.Screen().cells;
  windows.OpenWindowAnimated(50, 3, 70, 8, 0, 7, 2);
  EXPECT_EQ(windows.WindowCount(), 10);
  EXPECT_EQ(test.RowText(24, 1, 20), "max windows exceeded");
  EXPECT_EQ(test.display.Bells(), 1);
  // Apart from the error line, nothing was drawn.
  auto withoutLine = test.Screen().cells;
  for (int column = 1; column <= 80; ++column) {
    withoutLine[static_cast<std::size_t>(23 * 80 + column - 1)] = full[23 * 80 + column - 1];
  }
  EXPECT_EQ(withoutLine, full);
  EXPECT_EQ(test.Screen().cursorColumn, 1);
  EXPECT_EQ(test.Screen().cursorRow, 25);

  // Closing peels the windows off in reverse order.
  for (int i = ui::kMaxWindows - 1; i >= 0; --i) {
    windows.CloseWindow();
    auto expected = beforeEach[static_cast<std::size_t>(i)];
    auto shown = test.Screen().cells;
    for (int column = 1; column <= 80; ++column) {  // the error line is outside every window
      shown[static_cast<std::size_t>(23 * 80 + column - 1)] = {};
      expected[static_cast<std::size_t>(23 * 80 + column - 1)] = {};
    }
    EXPECT_EQ(shown, expected) << "after closing window " << i + 1;
  }
  windows.CloseWindow();  // with no window open: nothing
  EXPECT_EQ(windows.WindowCount(), 0);
}

TEST(WindowGrowth, FramesOfTheWindowsThatGrow) {
  const std::vector<ui::Rect> wide = ui::GrowingFrames({10, 10, 63, 17});
  // The first frame is 4 by 4 around the middle, and each step adds a column on both sides: from
  // column 35 to 11 takes 24 steps, hence 25 frames. The full window is not in the list.
  ASSERT_EQ(wide.size(), 25u);
  EXPECT_EQ(wide.front(), (ui::Rect{35, 12, 38, 15}));
  EXPECT_EQ(wide.back(), (ui::Rect{11, 10, 62, 17}));

  const std::vector<ui::Rect> flat = ui::GrowingFrames({31, 10, 55, 12});
  // Three rows are fewer than the first frame's four, so it is cut to rows 10 to 12; left edges
  // from column 42 to 32 make 11 frames.
  ASSERT_EQ(flat.size(), 11u);
  EXPECT_EQ(flat.front(), (ui::Rect{42, 10, 45, 12}));

  const std::vector<ui::Rect> tall = ui::GrowingFrames({5, 5, 12, 20});
  EXPECT_EQ(tall.front(), (ui::Rect{7, 11, 10, 14}));
  EXPECT_EQ(tall[1], (ui::Rect{5, 10, 12, 15}));  // two columns a step, kept to the window

  // Every frame lies inside the window and contains the one before.
  for (const auto& frames : {wide, flat, tall, ui::GrowingFrames({1, 1, 80, 25})}) {
    for (std::size_t i = 1; i < frames.size(); ++i) {
      EXPECT_LE(frames[i].x1, frames[i - 1].x1);
      EXPECT_LE(frames[i].y1, frames[i - 1].y1);
      EXPECT_GE(frames[i].x2, frames[i - 1].x2);
      EXPECT_GE(frames[i].y2, frames[i - 1].y2);
    }
  }
  // A window no bigger than the first frame is drawn once before its final frame.
  EXPECT_EQ(ui::GrowingFrames({3, 3, 6, 6}), (std::vector<ui::Rect>{{3, 3, 6, 6}}));
  EXPECT_EQ(ui::GrowingFrames({3, 3, 4, 4}), (std::vector<ui::Rect>{{3, 3, 4, 4}}));
}

// A clock that takes a picture of the screen at every pause of the animation.
class FrameRecordingClock : public testkit::FakeClock {
 public:
  // Records before passing the pause on, so the picture shows the frame as it stands during that
  // pause. Entries of pauses and pictures match one to one only while screen is set.
  void Sleep(int milliseconds) override {
    pauses.push_back(milliseconds);
    if (screen != nullptr) pictures.push_back(screen->cells);
    FakeClock::Sleep(milliseconds);
  }
  // Not owned. Null until the test points it at the machine's screen, which it can do only once
  // the machine holding this clock exists.
  const platform::ScreenBuffer* screen = nullptr;
  std::vector<int> pauses;
  std::vector<std::array<Cell, 2000>> pictures;
};

// The smallest rectangle around the cells of the attribute.
ui::Rect Extent(const std::array<Cell, 2000>& cells, std::uint8_t attribute) {
  // Starts inside out and beyond the screen, so the first match replaces all four sides; without a
  // match this impossible box is returned.
  ui::Rect box{81, 26, 0, 0};
  for (int i = 0; i < 2000; ++i) {
    if (cells[static_cast<std::size_t>(i)].attribute != attribute) continue;
    const int column = i % 80 + 1;
    const int row = i / 80 + 1;
    box = {std::min(box.x1, column), std::min(box.y1, row), std::max(box.x2, column),
           std::max(box.y2, row)};
  }
  return box;
}

TEST(WindowAnimation, EachFrameIsShownFor20Milliseconds) {
  // No pattern fill here: its attributes include 0x70 (cell 16: 16 * 7 = 112), which Extent has to
  // find in the window only.
  BasicTestMachine<testkit::ScriptedKeyboard, FrameRecordingClock> test;
  FrameRecordingClock& clock = test.clock;
  clock.screen = &test.Screen();
  ui::Windows windows{test.machine};

  windows.OpenWindowAnimated(10, 10, 63, 17, 0, 7, 1);
  const std::vector<ui::Rect> expected = ui::GrowingFrames({10, 10, 63, 17});
  // One pause of 20 for each growing frame; the final frame has none, so it is missing from the
  // pictures and is checked on the screen below.
  EXPECT_EQ(clock.pauses, std::vector<int>(expected.size(), 20));
  ASSERT_EQ(clock.pictures.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(Extent(clock.pictures[i], 0x70), expected[i]) << "frame " << i;
    // The frame's top left cell, from 1-based column and row to the 0-based index. A corner
    // character there shows that each growing frame is drawn with its border.
    const Cell corner =
        clock.pictures[i][static_cast<std::size_t>((expected[i].y1 - 1) * 80 + expected[i].x1 - 1)];
    EXPECT_EQ(corner.character, 0xDA) << "frame " << i;
  }
  EXPECT_EQ(Extent(test.Screen().cells, 0x70), (ui::Rect{10, 10, 63, 17}));
  EXPECT_GE(test.display.Shows(), 25);  // every pause shows the screen
}

TEST_F(WindowsTest, WriteAtColorsAndWraps) {
  const auto before = test.Screen().cells;
  surface.WriteAt(5, 3, 1, 1, "");
  EXPECT_EQ(test.Screen().cells, before);

  const int column = test.Screen().cursorColumn;
  // WriteAt colors the text itself, 7 * 16 + 15 = 0x7F, and leaves the cursor where it was.
  surface.WriteAt(5, 3, 15, 7, "Hi");
  EXPECT_EQ(At(5, 3), (Cell{'H', 0x7F}));
  EXPECT_EQ(At(6, 3), (Cell{'i', 0x7F}));
  EXPECT_EQ(test.Screen().cursorColumn, column);

  surface.WriteAt(79, 3, 2, 0, "abcd");
  EXPECT_EQ(test.RowText(3, 79, 2), "ab");
  EXPECT_EQ(test.RowText(4, 1, 2), "cd");

  // The last cell of the screen is the last one written.
  const auto beforeEnd = test.Screen().cells;
  surface.WriteAt(79, 25, 2, 0, "xyz");
  EXPECT_EQ(test.RowText(25, 79, 2), "xy");
  // The cells before the last two are unchanged, so dropping the z did not scroll the screen.
  EXPECT_TRUE(std::equal(beforeEnd.begin(), beforeEnd.end() - 2, test.Screen().cells.begin()));
  EXPECT_EQ(surface.CharAt(80, 25), 'y');
  EXPECT_EQ(test.display.PlainTextSeen(), "");
}

TEST(WriteAtPlain, WithoutATerminalTheTextIsALineOfItsOwn) {
  TestMachine test(false);
  const platform::Surface surface(test.machine);
  surface.WriteAt(23, 11, 0, 7, "\xFE here");
  surface.WriteAt(23, 12, 0, 7, "");
  // The empty text adds no line to the plain output, while the other is still written to the
  // screen cells too.
  EXPECT_EQ(test.display.PlainTextSeen(), "\xFE here\n");
  EXPECT_EQ(test.RowText(11, 23, 6), "\xFE here");
}

TEST_F(WindowsTest, ScreenSlotsRestoreCellsAndCursor) {
  const auto before = test.Screen().cells;
  surface.GotoXY(12, 7);
  slots.SaveScreen(1);
  surface.ClearScreen();
  // Moves the cursor off the saved place, so the restore has to bring back 12, 7.
  surface.GotoXY(3, 20);
  slots.RestoreScreen(1);
  EXPECT_EQ(test.Screen().cells, before);
  EXPECT_EQ(test.Screen().cursorColumn, 12);
  EXPECT_EQ(test.Screen().cursorRow, 7);

  // A slot is freed by its restore: restoring it again changes nothing.
  surface.ClearScreen();
  const auto cleared = test.Screen().cells;
  slots.RestoreScreen(1);
  EXPECT_EQ(test.Screen().cells, cleared);
}

TEST_F(WindowsTest, CursorShapes) {
  surface.SetCursorShape(platform::CursorShape::kHidden);
  EXPECT_EQ(test.Screen().cursorShape, platform::CursorShape::kHidden);
  // This shape and the next differ from the one set before, so a call without effect is noticed.
  surface.SetCursorShape(platform::CursorShape::kBlock);
  EXPECT_EQ(test.Screen().cursorShape, platform::CursorShape::kBlock);
  surface.SetCursorShape(platform::CursorShape::kUnderline);
  EXPECT_EQ(test.Screen().cursorShape, platform::CursorShape::kUnderline);
}

}  // namespace
