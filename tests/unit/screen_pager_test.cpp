/*
 * Runs the pager over four numbered pages on a test machine and checks the screen it leaves. The
 * keys are typed before PageThrough is called, so it reads them in order without waiting. It
 * returns on Esc or Q; a script without either ends in KeyScriptExhausted, which lets a test see
 * the screen as it stands while a page is being viewed.
 */
#include "app/view/screen_pager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc_keys.h"
#include "platform/pc/pc_scan_codes.h"
#include "test_machine.h"

namespace {

using testkit::Char;
using testkit::Scan;
using testkit::TestMachine;

namespace scan = platform::scan_codes;

// Four pages, each with its number in the top left corner.
std::vector<platform::ScreenBuffer> NumberedPages() {
  // The '*' in the bottom left corner shows whether row 25 belongs to the page or is covered by
  // the status line.
  std::vector<platform::ScreenBuffer> pages(4);
  for (std::size_t page = 0; page < pages.size(); ++page) {
    pages[page].At(1, 1).character = static_cast<std::uint8_t>('1' + page);
    pages[page].At(1, 25).character = '*';
  }
  return pages;
}

struct KeysCase {
  const char* what;
  std::vector<platform::PcKey> keys;
  char pageLeftOn;
};

TEST(ScreenPager, KeysMoveThroughThePagesAndTheLastShownStays) {
  // Moves stop at both ends instead of wrapping: the four forward keys go 1, 2, 3, 4 and stay on
  // 4. From 4, Backspace, Up and Left go back to 1.
  const std::vector<KeysCase> cases{
      {"Esc at once", {Char(27)}, '1'},
      {"PgDn", {Scan(scan::kPageDown), Char('q')}, '2'},
      {"Space, Enter, Down, Right",
       {Char(' '), Char('\r'), Scan(scan::kDown), Scan(scan::kRight), Char('Q')},
       '4'},
      {"past the last page", {Scan(scan::kEnd), Scan(scan::kPageDown), Char(' '), Char(27)}, '4'},
      {"End then PgUp", {Scan(scan::kEnd), Scan(scan::kPageUp), Char(27)}, '3'},
      {"Backspace, Up, Left",
       {Scan(scan::kEnd), Char('\b'), Scan(scan::kUp), Scan(scan::kLeft), Char(27)},
       '1'},
      {"before the first page", {Scan(scan::kPageUp), Char('\b'), Char(27)}, '1'},
      {"Home", {Scan(scan::kEnd), Scan(scan::kHome), Char(27)}, '1'},
      {"other keys do nothing", {Char('x'), Scan(scan::kF1), Char(27)}, '1'},
  };
  for (const KeysCase& test : cases) {
    // A new machine for each case, so that no keys or screen contents carry over.
    TestMachine machine;
    for (const platform::PcKey key : test.keys) machine.keys.Type(key);
    app::PageThrough(machine.machine, NumberedPages(), "NEWS.ANS");
    EXPECT_EQ(machine.RowText(1, 1, 1), std::string(1, test.pageLeftOn)) << test.what;
    // Left with the page whole, the cursor below it.
    EXPECT_EQ(machine.RowText(25, 1, 1), "*") << test.what;
    EXPECT_EQ(machine.Screen().cursorRow, 25) << test.what;
    EXPECT_FALSE(machine.display.LineBelow().has_value()) << test.what;
  }
}

TEST(ScreenPager, TheStatusLineGoesBelowTheScreenWhereThereIsRoom) {
  {
    TestMachine machine;
    machine.display.GiveRowBelow();
    // No key to leave follows: the pager shows page 2, asks for another key and throws, with the
    // status line still up.
    machine.keys.Type(Scan(scan::kPageDown));
    EXPECT_THROW(app::PageThrough(machine.machine, NumberedPages(), "NEWS.ANS"),
                 testkit::KeyScriptExhausted);
    ASSERT_TRUE(machine.display.LineBelow().has_value());
    const std::string line = machine.display.LineBelowText();
    // The first 22 characters are the text, the other 4 blanks that set it off from the key help.
    EXPECT_EQ(line.substr(0, 26), " Page 2 of 4  NEWS.ANS    ");
    EXPECT_NE(line.find("PgDn"), std::string::npos);
    EXPECT_EQ(machine.RowText(25, 1, 1), "*");
    EXPECT_EQ(machine.Screen().cursorShape, platform::CursorShape::kHidden);
  }
  {
    // Without a row below, the status line takes row 25 of the screen itself and hides the page's
    // '*'. No key is typed, so page 1 is still showing.
    TestMachine machine;
    EXPECT_THROW(app::PageThrough(machine.machine, NumberedPages(), "NEWS.ANS"),
                 testkit::KeyScriptExhausted);
    EXPECT_EQ(machine.RowText(25, 1, 22), " Page 1 of 4  NEWS.ANS");
    // 0x70 is black on light grey, the reverse of the usual 0x07.
    EXPECT_EQ(machine.AttributeAt(1, 25), 0x70);
  }
}

}  // namespace
