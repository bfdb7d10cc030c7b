/*
 * Tests the idle screen saver on a simulated machine whose clock and keyboard the tests control.
 * Two tests poll ui::ScreenSaver directly through ClockTick; the others let ui::KeyWait do the
 * polling while a scripted key is still to come. The screen starts filled with one known cell, so
 * whatever the saver draws or blacks out is found by comparing cells. Idle time is counted in
 * changes of the clock's second, and drawing starts only when that count passes the timeout.
 */
#include "ui/screen_saver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pc_keys.h"
#include "platform/pc/pc_scan_codes.h"
#include "platform/pc/surface.h"
#include "test_machine.h"
#include "ui/key_wait.h"
#include "ui/screen_slots.h"

namespace {

using testkit::Char;
using testkit::kUp;
using testkit::TestMachine;

using platform::Cell;

constexpr Cell kBackground{'.', 0x1E};
constexpr int kSecond = 1000;

struct SaverTest : ::testing::Test {
  SaverTest() {
    // CellsChanged relies on this fill; the odd cursor place lets a test see whether the cursor
    // comes back after the saver.
    test.Screen().cells.fill(kBackground);
    platform::Surface(test.machine).GotoXY(33, 12);
  }

  // The places where the text stands in the attribute.
  std::vector<std::pair<int, int>> PlacesOf(const std::string& text, std::uint8_t attribute) {
    std::vector<std::pair<int, int>> places;
    for (int row = 1; row <= 25; ++row) {
      // A text is looked for within one row only: eight characters can start no further right than
      // column 73, as 73 + 8 - 1 = 80.
      for (int column = 1; column + static_cast<int>(text.size()) - 1 <= 80; ++column) {
        bool match = true;
        for (std::size_t i = 0; i < text.size() && match; ++i) {
          const Cell cell = test.Screen().At(column + static_cast<int>(i), row);
          match =
              cell.character == static_cast<std::uint8_t>(text[i]) && cell.attribute == attribute;
        }
        if (match) places.emplace_back(column, row);
      }
    }
    return places;
  }
  int CellsChanged() {
    return static_cast<int>(std::count_if(test.Screen().cells.begin(), test.Screen().cells.end(),
                                          [](const Cell& cell) { return cell != kBackground; }));
  }
  int BlackCells() {
    return static_cast<int>(
        std::count(test.Screen().cells.begin(), test.Screen().cells.end(), Cell{' ', 0x00}));
  }

  // Declared first because the members below are built from test.machine, and keys needs door and
  // slots before it.
  TestMachine test;  // starts at 09:03:07.00
  ui::ScreenSaver saver{test.machine};
  ui::ScreenSlots slots{platform::Surface(test.machine)};
  door::DoorConsole door{test.machine};
  ui::KeyWait keys{door, slots};
};

TEST_F(SaverTest, StartsAtThe121stChangeOfTheSecondsWithTwoClocks) {
  saver.ClockStart();
  // Polls within the same second count nothing.
  for (int i = 0; i < 50; ++i) {
    test.clock.Advance(10);
    saver.ClockTick(120);
  }
  EXPECT_EQ(saver.ClockIdleSeconds(), 0);
  // The fifty polls moved the clock by half a second. Setting it back to the start of the same
  // second counts as no change and puts each later change on a full second.
  test.clock.Set({1995, 1, 5, 9, 3, 7, 0});
  for (int change = 1; change <= 120; ++change) {
    test.clock.Advance(kSecond);
    saver.ClockTick(120);
    // The second poll of the same second must not count, or the total would be 240.
    saver.ClockTick(120);
  }
  EXPECT_EQ(saver.ClockIdleSeconds(), 120);
  EXPECT_EQ(CellsChanged(), 0);

  test.clock.Advance(kSecond);
  saver.ClockTick(120);
  EXPECT_EQ(saver.ClockIdleSeconds(), 121);
  const auto dim = PlacesOf("09:05:08", 0x07);
  const auto bright = PlacesOf("09:05:08", 0x7F);
  ASSERT_EQ(dim.size(), 1u);
  ASSERT_EQ(bright.size(), 1u);
  EXPECT_NE(dim, bright);
  EXPECT_EQ(CellsChanged(), 16);

  // From now on every poll blanks a cell and draws the clock where it is.
  for (int i = 0; i < 200; ++i) saver.ClockTick(120);
  EXPECT_GT(BlackCells(), 150);
  EXPECT_EQ(PlacesOf("09:05:08", 0x7F), bright);

  // The next second moves the clock and leaves a dim copy of the new time behind.
  test.clock.Advance(kSecond);
  saver.ClockTick(120);
  EXPECT_EQ(PlacesOf("09:05:09", 0x07), bright);
  ASSERT_EQ(PlacesOf("09:05:09", 0x7F).size(), 1u);
  for (const auto& [column, row] : PlacesOf("09:05:09", 0x7F)) {
    EXPECT_LE(column, 73);
    EXPECT_GE(row, 1);
  }
}

TEST_F(SaverTest, IdleSecondsNeverPassTheTimeoutPlusOne) {
  saver.ClockStart();
  // With a timeout of 5 the count stops at 6, however many of the 100 changes follow.
  for (int change = 1; change <= 100; ++change) {
    test.clock.Advance(kSecond);
    saver.ClockTick(5);
    EXPECT_LE(saver.ClockIdleSeconds(), 6);
  }
  EXPECT_EQ(saver.ClockIdleSeconds(), 6);
}

// A key arrives after the idle time; the hook records the screen at every wake of the wait.
struct Wake {
  std::int64_t milliseconds;
  int changed;
  int idleSeconds;
};

TEST_F(SaverTest, KeyWaitBlanksAfterTheTimeoutAndRestoresEverythingOnAKey) {
  std::vector<Wake> wakes;
  // The hook sees the screen while the wait goes on; once ReadUiKey returns, the picture is
  // already restored and could not be checked.
  keys.settings.idleHook = [&] {
    wakes.push_back({test.clock.Milliseconds(), CellsChanged(), keys.Saver().ClockIdleSeconds()});
  };
  const auto before = test.Screen().cells;
  const std::int64_t start = test.clock.Milliseconds();
  // The key comes 131 seconds in: 121 for the default timeout of 120 to be passed, then ten in
  // which the saver runs.
  test.keys.Type(Char('k'), 131 * kSecond);
  EXPECT_EQ(keys.ReadUiKey(), platform::CharacterKey('k'));
  EXPECT_EQ(test.Screen().cells, before);
  EXPECT_EQ(test.Screen().cursorColumn, 33);
  EXPECT_EQ(test.Screen().cursorRow, 12);

  std::size_t firstDrawn = wakes.size();
  for (std::size_t i = 0; i < wakes.size(); ++i) {
    if (wakes[i].changed != 0) {
      firstDrawn = i;
      break;
    }
  }
  ASSERT_LT(firstDrawn, wakes.size());
  // Nothing shows before 121 seconds have been counted; then the two clocks.
  EXPECT_EQ(wakes[firstDrawn].milliseconds - start, 121 * kSecond);
  EXPECT_EQ(wakes[firstDrawn].changed, 16);
  // Waiting for the seconds to change wakes once a second, not more.
  EXPECT_LE(firstDrawn, 122u);
  // Ten seconds of the saver black out nearly the whole screen.
  const Wake& last = wakes.back();
  EXPECT_GT(last.changed, 1900);
  for (const Wake& wake : wakes) EXPECT_LE(wake.idleSeconds, 121);
}

TEST_F(SaverTest, NothingIsDrawnWithTheClockOff) {
  keys.settings.clockEnabled = false;
  const auto before = test.Screen().cells;
  int drawn = 0;
  // Summed over every wake, so a picture drawn and taken back before the key would still show.
  keys.settings.idleHook = [&] { drawn += CellsChanged(); };
  test.keys.Type(kUp, 300 * kSecond);
  EXPECT_EQ(keys.ReadUiKey(), platform::ExtendedKey(platform::scan_codes::kUp));
  EXPECT_EQ(drawn, 0);
  EXPECT_EQ(test.Screen().cells, before);
}

TEST_F(SaverTest, ShorterTimeoutStartsSooner) {
  keys.settings.saverTimeout = 3;
  int firstChangedAt = -1;
  const std::int64_t start = test.clock.Milliseconds();
  keys.settings.idleHook = [&] {
    if (firstChangedAt < 0 && CellsChanged() != 0) {
      firstChangedAt = static_cast<int>(test.clock.Milliseconds() - start);
    }
  };
  test.keys.Type(Char('x'), 5 * kSecond);
  keys.ReadUiKey();
  // The fourth change of the second is the first to pass a timeout of 3; the key at five seconds
  // leaves time to see it.
  EXPECT_EQ(firstChangedAt, 4 * kSecond);
}

}  // namespace
