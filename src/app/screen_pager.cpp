#include "app/screen_pager.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/machine.h"
#include "platform/pc_colors.h"
#include "platform/pc_scan_codes.h"

namespace app {
namespace {

namespace scan = platform::scan_codes;

enum class Move { kNext, kPrevious, kFirst, kLast, kLeave };

struct KeyMove {
  platform::PcKey key;
  Move move;
};

constexpr std::array<KeyMove, 15> kKeyMoves{{
    {{0, scan::kPageDown}, Move::kNext},
    {{' ', 0}, Move::kNext},
    {{'\r', 0}, Move::kNext},
    {{0, scan::kDown}, Move::kNext},
    {{0, scan::kRight}, Move::kNext},
    {{0, scan::kPageUp}, Move::kPrevious},
    {{'\b', 0}, Move::kPrevious},
    {{0, scan::kUp}, Move::kPrevious},
    {{0, scan::kLeft}, Move::kPrevious},
    {{0, scan::kHome}, Move::kFirst},
    {{0, scan::kEnd}, Move::kLast},
    {{27, 0}, Move::kLeave},
    {{'q', 0}, Move::kLeave},
    {{'Q', 0}, Move::kLeave},
    {{3, 0}, Move::kLeave},  // Ctrl-C, which is a key while keys are read
}};

constexpr std::uint8_t kStatusAttribute =
    platform::TextAttributeOf(platform::kBlack, platform::kLightGrey);
constexpr std::string_view kKeysHelp = "PgDn/Space PgUp/BkSp Home End Esc ";

platform::LineBelowScreen StatusLine(std::size_t page, std::size_t pages,
                                     std::string_view fileName) {
  const std::string position =
      " Page " + std::to_string(page + 1) + " of " + std::to_string(pages) + "  ";
  // The name gives way to the keys when the line is short of room.
  const std::size_t room = platform::kScreenColumns - position.size() - kKeysHelp.size() - 2;
  std::string name(fileName.substr(0, room));
  if (name.size() < fileName.size() && !name.empty()) name.back() = '\xAF';
  std::string text = position + name;
  text.resize(platform::kScreenColumns - kKeysHelp.size(), ' ');
  text += kKeysHelp;
  platform::LineBelowScreen line;
  for (std::size_t column = 0; column < line.size(); ++column) {
    line[column] = {static_cast<std::uint8_t>(text[column]), kStatusAttribute};
  }
  return line;
}

void Show(const platform::ScreenBuffer& page, const platform::LineBelowScreen& status) {
  platform::Machine& machine = platform::TheMachine();
  platform::ScreenBuffer& screen = machine.Screen();
  screen = page;
  screen.cursorShape = platform::CursorShape::kHidden;
  platform::Display& display = machine.Output();
  if (display.HasRowBelowScreen()) {
    display.SetLineBelowScreen(status);
  } else {
    // No room below: the status line covers row 25, which BBS screens seldom use.
    display.SetLineBelowScreen(std::nullopt);
    std::copy(status.begin(), status.end(), &screen.At(1, platform::kScreenRows));
  }
}

}  // namespace

void PageThrough(const std::vector<platform::ScreenBuffer>& pages, std::string_view fileName) {
  platform::Machine& machine = platform::TheMachine();
  const std::size_t last = pages.size() - 1;
  std::size_t page = 0;
  for (;;) {
    Show(pages[page], StatusLine(page, pages.size(), fileName));
    const platform::PcKey key = machine.ReadKey();
    const auto found = std::find_if(kKeyMoves.begin(), kKeyMoves.end(),
                                    [&](const KeyMove& entry) { return entry.key == key; });
    if (found == kKeyMoves.end()) continue;
    if (found->move == Move::kLeave) break;
    switch (found->move) {
      case Move::kNext:
        page = std::min(page + 1, last);
        break;
      case Move::kPrevious:
        page = page == 0 ? 0 : page - 1;
        break;
      case Move::kFirst:
        page = 0;
        break;
      case Move::kLast:
        page = last;
        break;
      case Move::kLeave:
        break;
    }
  }
  // The page stays on the screen; what comes next starts below it. The cursor stands at the end
  // of the last row, so the shell's prompt starts on a fresh line under the page.
  machine.Output().SetLineBelowScreen(std::nullopt);
  platform::ScreenBuffer& screen = machine.Screen();
  screen = pages[page];
  screen.cursorColumn = platform::kScreenColumns;
  screen.cursorRow = platform::kScreenRows;
  screen.cursorShape = platform::CursorShape::kUnderline;
}

}  // namespace app
