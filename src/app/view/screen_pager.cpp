#include "app/view/screen_pager.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "platform/pc/machine.h"
#include "platform/pc/pc_colors.h"
#include "platform/pc/pc_keys.h"

namespace app {
namespace {

namespace keys = platform::keys;

enum class Move { kNext, kPrevious, kFirst, kLast, kLeave };

struct KeyMove {
  platform::PcKey key;
  Move move;
};

constexpr std::array<KeyMove, 15> kKeyMoves{{
    {keys::kPageDown, Move::kNext},
    {keys::kSpace, Move::kNext},
    {keys::kEnter, Move::kNext},
    {keys::kDown, Move::kNext},
    {keys::kRight, Move::kNext},
    {keys::kPageUp, Move::kPrevious},
    {keys::kBackspace, Move::kPrevious},
    {keys::kUp, Move::kPrevious},
    {keys::kLeft, Move::kPrevious},
    {keys::kHome, Move::kFirst},
    {keys::kEnd, Move::kLast},
    {keys::kEsc, Move::kLeave},
    {keys::Typed('q'), Move::kLeave},
    {keys::Typed('Q'), Move::kLeave},
    {keys::kCtrlC, Move::kLeave},
}};

constexpr std::uint8_t kStatusAttribute =
    platform::TextAttributeOf(platform::kBlack, platform::kLightGrey);
constexpr std::string_view kKeysHelp = "PgDn/Space PgUp/BkSp Home End Esc ";

// Pages read ahead of the one shown while no key waits, so that a short file's page count is
// known at once; End reads on to the end.
constexpr std::size_t kReadAheadPages = 16;
// While End reads on, the status line is brought up to date this often, and the keys are looked
// at (which costs a few system calls) every few pages or milliseconds, whichever comes first.
constexpr std::size_t kPagesBetweenUpdates = 64;
constexpr std::size_t kPagesBetweenKeyChecks = 64;
constexpr std::int64_t kMillisecondsBetweenKeyChecks = 20;

std::string PositionText(std::size_t page, const caller::PageSource& pages) {
  std::string text = " Page " + std::to_string(page + 1) + " of " + std::to_string(pages.Known());
  if (!pages.Complete()) text += '+';
  if (pages.FirstKept() > 0) text += " (1-" + std::to_string(pages.FirstKept()) + " gone)";
  return text + "  ";
}

platform::LineBelowScreen StatusLine(std::size_t page, const caller::PageSource& pages,
                                     std::string_view fileName) {
  const std::string position = PositionText(page, pages);
  // The name gives way to the keys when the line is short of room.
  const std::size_t used = position.size() + kKeysHelp.size() + 2;
  const std::size_t room = used < platform::kScreenColumns ? platform::kScreenColumns - used : 0;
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

void Show(platform::Machine& machine, const platform::ScreenBuffer& page,
          const platform::LineBelowScreen& status) {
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

const KeyMove* MoveOf(platform::PcKey key) {
  const auto found = std::find_if(kKeyMoves.begin(), kKeyMoves.end(),
                                  [&](const KeyMove& entry) { return entry.key == key; });
  return found == kKeyMoves.end() ? nullptr : &*found;
}

class Pager {
 public:
  Pager(platform::Machine& machine, caller::PageSource& pages, std::string_view fileName)
      : machine_(machine), pages_(pages), fileName_(fileName) {}

  void Run() {
    if (pages_.Known() == 0) pages_.ReadOn();
    shown_ = *pages_.Page(0);
    for (;;) {
      ShowPage();
      ReadAhead();
      const KeyMove* move = MoveOf(machine_.ReadKey());
      if (move == nullptr) continue;
      if (move->move == Move::kLeave || !Go(move->move)) break;
    }
    Leave();
  }

 private:
  void ShowPage() {
    Show(machine_, shown_, StatusLine(page_, pages_, fileName_));
    machine_.Refresh();
  }

  void ReadAhead() {
    while (!pages_.Complete() && pages_.Known() < page_ + 1 + kReadAheadPages &&
           !machine_.KeyWaiting()) {
      pages_.ReadOn();
      ShowPage();
    }
  }

  // Moves to another page; false when a key pressed while reading asks to leave.
  bool Go(Move move) {
    std::size_t target = page_;
    switch (move) {
      case Move::kNext:
        if (page_ + 1 >= pages_.Known()) pages_.ReadOn();
        target = std::min(page_ + 1, pages_.Known() - 1);
        break;
      case Move::kPrevious:
        target = page_ == 0 ? 0 : page_ - 1;
        break;
      case Move::kFirst:
        target = 0;
        break;
      case Move::kLast:
        if (!ReadToTheEnd()) return false;
        target = pages_.Known() - 1;
        break;
      case Move::kLeave:
        return false;
    }
    target = std::max(target, pages_.FirstKept());
    if (target != page_) {
      if (auto page = pages_.Page(target)) {
        shown_ = *page;
        page_ = target;
      }
    }
    return true;
  }

  // Reads on until the last page is known or a key stops it; false when that key leaves.
  bool ReadToTheEnd() {
    for (std::size_t read = 0; !pages_.Complete(); ++read) {
      if (TimeToLookAtKeys(read) && machine_.KeyWaiting()) {
        const KeyMove* move = MoveOf(machine_.ReadKey());
        return move == nullptr || move->move != Move::kLeave;
      }
      pages_.ReadOn();
      if ((read + 1) % kPagesBetweenUpdates == 0) ShowPage();
    }
    return true;
  }

  bool TimeToLookAtKeys(std::size_t read) {
    const std::int64_t now = platform::MillisecondsOfDay(machine_.SystemClock().Now());
    // A clock that went back (midnight) counts as time passed.
    const bool due = read % kPagesBetweenKeyChecks == 0 || now < lastKeyCheck_ ||
                     now - lastKeyCheck_ >= kMillisecondsBetweenKeyChecks;
    if (due) lastKeyCheck_ = now;
    return due;
  }

  void Leave() {
    // The page stays on the screen; what comes next starts below it. The cursor stands at the
    // end of the last row, so the shell's prompt starts on a fresh line under the page.
    machine_.Output().SetLineBelowScreen(std::nullopt);
    platform::ScreenBuffer& screen = machine_.Screen();
    screen = shown_;
    screen.cursorColumn = platform::kScreenColumns;
    screen.cursorRow = platform::kScreenRows;
    screen.cursorShape = platform::CursorShape::kUnderline;
  }

  platform::Machine& machine_;
  caller::PageSource& pages_;
  std::string_view fileName_;
  std::size_t page_ = 0;
  platform::ScreenBuffer shown_;
  std::int64_t lastKeyCheck_ = 0;  // milliseconds of the day
};

}  // namespace

void PageThrough(platform::Machine& machine, caller::PageSource& pages, std::string_view fileName) {
  Pager(machine, pages, fileName).Run();
}

void PageThrough(platform::Machine& machine, const std::vector<platform::ScreenBuffer>& pages,
                 std::string_view fileName) {
  caller::PagesInMemory inMemory(pages);
  PageThrough(machine, inMemory, fileName);
}

}  // namespace app
