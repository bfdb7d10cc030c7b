/*
 * Checks how a list's selected row follows the keys, in what order its rows are painted, and which
 * typed keys the configuration screens take for others. The selection and the key translation are
 * tested apart, each from a table of cases, and neither test needs a screen: painting goes to a
 * callback that notes its arguments.
 */
#include "ui/row_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/config/screen_keys.h"
#include "pc_keys.h"

namespace {

using testkit::Char;
using testkit::kDown;
using testkit::kUp;
using testkit::Scan;

// Rows count from 0, so a list of 4 has its last row at 3.
struct MoveCase {
  const char* name;
  int rows;
  std::vector<platform::PcKey> keys;
  int selected;
};

TEST(RowSelection, UpAndDownWrapAroundAListOfAnyLength) {
  const MoveCase cases[] = {
      {"starts on the first row", 4, {}, 0},
      {"Up from the first row wraps to the last", 4, {kUp}, 3},
      {"Down from the last row wraps to the first", 4, {kUp, kDown}, 0},
      {"Down walks on", 7, {kDown, kDown, kDown}, 3},
      {"one row stays selected", 1, {kDown, kUp, kUp}, 0},
      {"other keys leave it", 3, {Char('x'), Scan(platform::scan_codes::kLeft), Char('P')}, 0},
  };
  // With 4 rows, Up takes 0 to 3 and Down takes 3 back to 0. 'P' moves nothing here, though
  // ScreenKey makes it Down: Follow does not apply the aliases itself.
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    ui::RowSelection selection(c.rows);
    for (const platform::PcKey key : c.keys) selection.Follow(key);
    EXPECT_EQ(selection.Selected(), c.selected);
  }
}

TEST(RowSelection, DrawingOrders) {
  ui::RowSelection selection(3);
  selection.Follow(kDown);
  std::vector<std::pair<int, bool>> painted;
  const auto paint = [&](int row, bool selected) { painted.emplace_back(row, selected); };

  // Row 1 is painted twice, plain in its turn and then selected on top; DrawSelectedFirst paints
  // each row once.
  selection.DrawSelectedOver(paint);
  EXPECT_EQ(painted,
            (std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, false}, {1, true}}));
  painted.clear();
  selection.DrawSelectedFirst(paint);
  EXPECT_EQ(painted, (std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}}));
}

// The configuration screens' keys that act as another, and keys that must stay themselves.
TEST(ScreenKey, EachAliasActsAsItsKeyAndNothingElseChanges) {
  namespace keys = platform::keys;
  // 'H' and 'P' have the codes 72 and 80, the scan codes of Up and Down, so only the capitals are
  // aliases. Scan codes 32, 13 and 27 are likewise the character codes of Space, Enter and Esc.
  const std::pair<platform::PcKey, platform::PcKey> cases[] = {
      {Char('H'), keys::kUp},   {Char('P'), keys::kDown}, {Scan(32), keys::kSpace},
      {Scan(13), keys::kEnter}, {Scan(27), keys::kEsc},   {Char('h'), Char('h')},
      {Char('p'), Char('p')},   {keys::kUp, keys::kUp},   {keys::kEnter, keys::kEnter},
      {Char('D'), Char('D')},   {Scan(72), keys::kUp},    {Scan(0x4D), keys::kRight},
  };
  for (const auto& [typed, actsAs] : cases) {
    EXPECT_EQ(app::ScreenKey(typed), actsAs) << int(typed.character) << "/" << int(typed.scan);
  }
}

}  // namespace
