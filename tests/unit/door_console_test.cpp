/*
 * Checks the door calls, and the Surface beneath them, against a test machine with its own screen,
 * keys and clock. What a door call does is read back through that Surface or from the machine's
 * screen cells, and typed keys come out of DoorReadKey in the order they went in. The later tests
 * use a Surface directly, for wrapping, scrolling, control bytes and the plain text copy.
 */
#include "console/door_console.h"

#include <gtest/gtest.h>

#include "pc_keys.h"
#include "platform/pc/pc_scan_codes.h"
#include "platform/pc/surface.h"
#include "test_machine.h"

namespace {

using testkit::Char;
using testkit::kEsc;
using testkit::kF1;
using testkit::kUp;
using testkit::TestMachine;

// A color above 15 sets the blink bit, 0x80, and gives its low four bits as the foreground: 20 is
// 16 + 4, so 0x1F becomes 0x10 + 0x04 + 0x80 = 0x94. A color up to 15 clears the bit again, so
// 0x94 with 7 gives 0x17.
TEST(DoorSetColor, KeepsTheBackgroundAndBlinksAboveFifteen) {
  TestMachine test;
  const door::DoorConsole door(test.machine);
  const platform::Surface& console = door.Surface();
  const struct {
    std::uint8_t before;
    std::uint8_t color;
    std::uint8_t after;
  } cases[] = {
      {0x1F, 14, 0x1E}, {0x1F, 20, 0x94}, {0x94, 7, 0x17},    {0x07, 0, 0x00}, {0x00, 15, 0x0F},
      {0x70, 16, 0xF0}, {0x07, 31, 0x8F}, {0x4A, 0xFF, 0xCF}, {0xFF, 9, 0x79},
  };
  for (const auto& c : cases) {
    console.SetTextAttribute(c.before);
    door.DoorSetColor(c.color);
    EXPECT_EQ(console.TextAttribute(), c.after) << int(c.before) << " " << int(c.color);
  }
}

TEST(DoorClearScreen, FillsWithTheAttributeAndHomesTheCursor) {
  TestMachine test;
  const door::DoorConsole door(test.machine);
  const platform::Surface& console = door.Surface();
  console.GotoXY(40, 12);
  console.Write("text");
  console.SetTextAttribute(0x07);
  // Color 14 on 0x07 makes 0x0E, the attribute that every cleared cell must then have.
  door.DoorSetColor(14);
  door.DoorClearScreen();
  for (const platform::Cell& cell : test.Screen().cells) {
    ASSERT_EQ(cell, (platform::Cell{' ', 0x0E}));
  }
  EXPECT_EQ(test.Screen().cursorColumn, 1);
  EXPECT_EQ(test.Screen().cursorRow, 1);
  console.SetTextAttribute(0x1F);
  door.DoorClearScreen();
  EXPECT_EQ(test.AttributeAt(80, 25), 0x1F);
}

// Columns run from 1 to 80 and rows from 1 to 25. A position outside is not clamped to the edge:
// column 81 leaves the cursor at 10, not at 80.
TEST(DoorGotoXY, IgnoresPositionsOffTheScreen) {
  TestMachine test;
  const door::DoorConsole door(test.machine);
  const platform::Surface& console = door.Surface();
  door.DoorGotoXY(10, 5);
  const std::pair<int, int> ignored[] = {{0, 5}, {81, 5}, {10, 0}, {10, 26}, {0, 0}, {255, 255}};
  for (const auto& [x, y] : ignored) {
    door.DoorGotoXY(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
    EXPECT_EQ(console.WhereX(), 10);
    EXPECT_EQ(console.WhereY(), 5);
  }
  door.DoorGotoXY(80, 25);
  EXPECT_EQ(console.WhereX(), 80);
  EXPECT_EQ(console.WhereY(), 25);
  door.DoorGotoXY(1, 1);
  EXPECT_EQ(console.WhereX(), 1);
}

TEST(DoorReadKey, ExtendedKeysArriveWithTheirScanCode) {
  using platform::CharacterKey;
  using platform::ExtendedKey;
  TestMachine test;
  const door::DoorConsole door(test.machine);
  EXPECT_FALSE(door.DoorKeyPressed());
  test.keys.Type(kF1);
  test.keys.Type(Char('a'));
  // A zero character otherwise marks an extended key; with a zero scan code as well, it is read as
  // character 3.
  test.keys.Type({0, 0});  // Ctrl-Break
  test.keys.Type(kUp);
  test.keys.Type(kEsc);
  test.keys.Type({'s', 0x1F});  // a character with a scan code is the character
  // A waiting key is reported again and again until it is taken.
  EXPECT_TRUE(door.DoorKeyPressed());
  EXPECT_TRUE(door.DoorKeyPressed());
  // Asking twice has taken nothing, so all six typed keys are still queued.
  EXPECT_EQ(test.keys.KeysLeft(), 6u);
  EXPECT_EQ(door.DoorReadKey(), ExtendedKey(platform::scan_codes::kF1));
  EXPECT_TRUE(door.DoorKeyPressed());  // the next key waits
  EXPECT_EQ(door.DoorReadKey(), CharacterKey('a'));
  EXPECT_EQ(door.DoorReadKey(), CharacterKey(3));
  EXPECT_EQ(door.DoorReadKey(), ExtendedKey(platform::scan_codes::kUp));
  EXPECT_EQ(door.DoorReadKey(), CharacterKey(27));
  EXPECT_EQ(door.DoorReadKey(), CharacterKey('s'));
  EXPECT_FALSE(door.DoorKeyPressed());
}

TEST(DoorReadKey, AnExtendedKeyIsTakenWholeAndNothingIsHeldBackForTheNextRun) {
  {
    TestMachine lastRun;
    const door::DoorConsole door(lastRun.machine);
    lastRun.keys.Type(kF1);
    EXPECT_EQ(door.DoorReadKey(), platform::ExtendedKey(platform::scan_codes::kF1));
    // The one read took the zero and the scan code together; a half left over would show up here
    // as a waiting key.
    EXPECT_FALSE(door.DoorKeyPressed());
  }
  TestMachine nextRun;
  const door::DoorConsole door(nextRun.machine);
  EXPECT_FALSE(door.DoorKeyPressed());
  nextRun.keys.Type(Char('a'));
  EXPECT_EQ(door.DoorReadKey(), platform::CharacterKey('a'));
}

TEST(DoorKeyPressed, WaitsForAKeyWithoutTakingIt) {
  TestMachine test;
  const door::DoorConsole door(test.machine);
  // The key is due 5000 ms from now, so it is not there until the wait has moved the test clock
  // on.
  test.keys.Type(Char('x'), 5000);
  EXPECT_FALSE(door.DoorKeyPressed());
  door.DoorWaitForKeyPressed();
  // The clock starts at 09:03:07, which is 32,587,000 ms after midnight, so it must have reached
  // at least 32,592,000.
  EXPECT_GE(test.clock.Milliseconds(), (9 * 3600 + 3 * 60 + 7) * 1000 + 5000);
  EXPECT_TRUE(door.DoorKeyPressed());
  EXPECT_EQ(door.DoorReadKey(), platform::CharacterKey('x'));
}

TEST(TextConsole, WritesWrapAtColumnEightyAndScrollAtRowTwentyFive) {
  TestMachine test;
  const platform::Surface console(test.machine);
  console.SetTextAttribute(0x07);
  console.ClearScreen();
  console.SetTextAttribute(0x1E);
  console.GotoXY(79, 1);
  // "a" and "b" fill columns 79 and 80, "c" wraps to column 1 of row 2, and the cursor ends in
  // column 2.
  console.Write("abc");
  EXPECT_EQ(test.RowText(1, 79, 2), "ab");
  EXPECT_EQ(test.RowText(2, 1, 1), "c");
  EXPECT_EQ(test.AttributeAt(1, 2), 0x1E);
  EXPECT_EQ(console.WhereX(), 2);

  console.GotoXY(1, 25);
  console.Write("bottom");
  console.WriteLine();
  // Everything moved up one row; the new last row is blank in the text attribute.
  EXPECT_EQ(test.RowText(24, 1, 6), "bottom");
  EXPECT_EQ(test.RowText(1, 1, 1), "c");
  EXPECT_EQ(test.RowText(25), std::string(80, ' '));
  EXPECT_EQ(test.AttributeAt(40, 25), 0x1E);
  EXPECT_EQ(console.WhereY(), 25);

  // Writing the last cell of the screen scrolls too.
  console.GotoXY(80, 25);
  console.Write("z");
  EXPECT_EQ(test.RowText(24, 80, 1), "z");
  // The scroll comes with the write itself, not with the next character, so the cursor already
  // waits at column 1.
  EXPECT_EQ(console.WhereX(), 1);
  EXPECT_EQ(console.WhereY(), 25);
}

TEST(TextConsole, ControlBytesActAndOtherBytesAreGlyphs) {
  TestMachine test;
  const platform::Surface console(test.machine);
  console.ClearScreen();
  // The backspace only moves left, so X replaces b; after the CR, Y replaces a, giving "YX". The
  // LF goes down without returning to column 1, so Z lands in column 2 of the next row. The bell
  // byte rings and takes no cell.
  console.Write("ab\bX\rY\nZ\a\x01\x1A\xC4");
  EXPECT_EQ(test.RowText(1, 1, 2), "YX");
  EXPECT_EQ(test.RowText(2, 1, 5), " Z\x01\x1A\xC4");
  EXPECT_EQ(test.display.Bells(), 1);
  console.GotoXY(1, 3);
  console.Write("\b");
  EXPECT_EQ(console.WhereX(), 1);
}

TEST(TextConsole, PlainTextCopyWithoutATerminal) {
  TestMachine test(false);
  const platform::Surface console(test.machine);
  console.Write("one");
  console.WriteLine(" two");
  // Clearing leaves no trace in the plain copy, which just runs on with the next line.
  console.ClearScreen();
  console.WriteLine("\xE1");
  EXPECT_EQ(test.display.PlainTextSeen(), "one two\n\xE1\n");
}

TEST(TextConsole, StartsWithTheAttributeUnderTheCursorWithoutBlink) {
  TestMachine test;
  const platform::Surface console(test.machine);
  // 0x9C is 0x1C with the blink bit set; the console takes over the colors and drops the blink.
  test.Screen().At(3, 4).attribute = 0x9C;
  test.Screen().cursorColumn = 3;
  test.Screen().cursorRow = 4;
  console.StartConsole();
  EXPECT_EQ(console.TextAttribute(), 0x1C);
}

}  // namespace
