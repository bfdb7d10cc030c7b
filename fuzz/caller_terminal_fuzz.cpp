// A caller's terminal on any bytes (a screen file is outside input): the cursor is always on
// the screen, the same bytes fed in two pieces split anywhere draw the same screen, nothing
// changes after byte 26, and any file gives at least one page, the same pages in any pieces.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "caller_terminal/caller_screen.h"
#include "caller_terminal/screen_pages.h"
#include "require.h"
#include "screen_file_pages.h"

namespace {

using testkit::Require;

bool OnScreen(const platform::ScreenBuffer& screen) {
  return screen.cursorColumn >= 1 && screen.cursorColumn <= platform::kScreenColumns &&
         screen.cursorRow >= 1 && screen.cursorRow <= platform::kScreenRows;
}

bool SameScreen(const platform::ScreenBuffer& a, const platform::ScreenBuffer& b) {
  return a.cells == b.cells && a.cursorColumn == b.cursorColumn && a.cursorRow == b.cursorRow;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t split = bytes.empty() ? 0 : data[0] % (bytes.size() + 1);

  caller::CallerScreen whole;
  caller::NoPageEnds noPageEnds;
  for (const char byte : bytes) {
    const bool endedBefore = whole.Ended();
    const platform::ScreenBuffer before = whole.Screen();
    whole.Feed(static_cast<std::uint8_t>(byte), noPageEnds);
    Require(OnScreen(whole.Screen()));
    if (endedBefore) Require(SameScreen(before, whole.Screen()));
  }

  caller::CallerScreen pieces;
  pieces.Feed(bytes.substr(0, split));
  pieces.Feed(bytes.substr(split));
  whole.Finish();
  pieces.Finish();
  Require(SameScreen(whole.Screen(), pieces.Screen()));

  // The pages do not depend on how the bytes arrive.
  const auto pages = testkit::ScreenPages(bytes, caller::kAsciiPageLines);
  Require(!pages.empty());
  caller::PageSplitter splitter(caller::ScreenPageRules(caller::kAsciiPageLines));
  std::size_t taken = 0;
  const auto takeAll = [&] {
    while (const auto page = splitter.TakePage()) {
      Require(taken < pages.size() && page->cells == pages[taken].cells);
      ++taken;
    }
  };
  for (std::string_view piece : {bytes.substr(0, split), bytes.substr(split)}) {
    while (!piece.empty() && !splitter.Ended()) {
      piece.remove_prefix(splitter.Feed(piece));
      takeAll();
    }
  }
  splitter.Finish();
  takeAll();
  Require(taken == pages.size());
  return 0;
}
