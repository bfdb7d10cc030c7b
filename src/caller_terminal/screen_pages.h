#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "caller_terminal/caller_screen.h"
#include "platform/pc/screen_buffer.h"

// A screen file cut into the pages a caller sees, one after another.
//
// A page is a platform::ScreenBuffer: 80 x 25 cells, each a code page 437 character and a PC
// attribute (bits 0-3 foreground, 4-6 background, 7 blink), and brightBackgrounds, true when
// bit 7 shows as a bright background (iCE colours) on that page. The text pages, the pager and
// the pictures all draw from these cells and nothing else.
//
// The pages are the rows that a caller's scrolling terminal holds, cut every 25 rows from the
// last clear-screen (ESC[2J or FF) or the start: the terminal scrolls as it does for a caller, and
// until a page's rows have all left its 25 rows, cursor moves and drawing still reach them. A row
// that scrolls in takes the colour of that moment; the rows of the last page that the input never
// reaches stay blank. So a page is complete when its last row leaves the screen, at a
// clear-screen (when anything was drawn since the last page), at the end of the input, and after
// kLongestPage bytes that completed none (there the next page starts on the screen as it stands);
// every row of the file is on exactly one page. The ASCII news screen also ends a page at every
// 20th line feed, as it was written, and starts the next cleared with the cursor home. The
// terminal's state carries from page to page.
//
// The PageSplitter is the page detector: it listens to the screen's PageEvents, keeps the rows of
// the page that have left the screen, and counts the bytes of a page. It holds one screen and one
// page in hand, and at most three pages that ended and wait to be taken.
namespace caller {

struct PageRules {
  int linesPerPage = 0;  // the line feed that would start line n+1 ends the page; 0: none
};

// The ASCII news screen's pages are 20 lines long.
inline constexpr int kAsciiPageLines = 20;
inline constexpr std::size_t kLongestPage = 1024 * 1024;

// The rules of a screen: linesPerPage 0 for any screen, kAsciiPageLines for the ASCII screen.
PageRules ScreenPageRules(int linesPerPage);

// Finds the pages in bytes fed in any pieces. A plain value: a copy is a place to go on from.
class PageSplitter : private PageEvents {
 public:
  explicit PageSplitter(PageRules rules) : rules_(rules) {}

  // Reads bytes until a page ends or they run out; gives how many it read.
  std::size_t Feed(std::string_view bytes);
  // The input ended.
  void Finish();
  // The next page that ended, once each; after Finish() also the last ones (the pages in hand,
  // when anything was drawn on them or when there was no page before).
  std::optional<platform::ScreenBuffer> TakePage();
  // Byte 26 came: nothing after it counts.
  bool Ended() const { return screen_.Ended(); }
  void SetIceColors(bool on) { screen_.SetIceColors(on); }
  // Pages found so far, taken or not.
  std::size_t PagesEnded() const { return pagesEnded_; }

 private:
  // How the pages in hand end.
  enum class Ending {
    kIfDrawn,   // a clear-screen: only when anything was drawn on them
    kAlways,    // a cut: the upper page even when empty
    kInputEnd,  // the end: only when drawn, or when there was no page before
  };

  void Clearing(const CallerScreen& screen) override;
  bool LineFeedEndsPage(const CallerScreen& screen) override;
  void Scrolling(const CallerScreen& screen) override;
  bool StopFeeding() const override { return !endedPages_.empty(); }
  // The page in hand ends, and with it the page below when the screen reaches into it.
  void EndPagesInHand(Ending ending);
  void PageEnded(platform::ScreenBuffer page, int firstScreenRow);

  PageRules rules_;
  CallerScreen screen_;
  // The page that the screen's top row is on: its rows 1 to rowsGone_ have left the screen.
  platform::ScreenBuffer pageInHand_;
  int rowsGone_ = 0;
  bool goneRowsDrawn_ = false;
  std::vector<platform::ScreenBuffer> endedPages_;  // wait to be taken, the first first
  int lineFeeds_ = 0;                               // on this page
  std::size_t pageBytes_ = 0;                       // read since the last page ended
  std::size_t pagesEnded_ = 0;
  bool finished_ = false;
};

// A page as 25 lines of UTF-8 text, each ended by "\n", trailing blanks removed.
std::string PageText(const platform::ScreenBuffer& page);
// Room for the longest such text (three UTF-8 bytes a cell and a line end a row), and one byte
// more that writing it may use past the text's end.
inline constexpr std::size_t kPageTextRoom =
    platform::kScreenRows * (platform::kScreenColumns * 3 + 1) + 1;
// The page's text, as PageText gives it, written into room for kPageTextRoom bytes; gives its
// length.
std::size_t WritePageText(const platform::ScreenBuffer& page, char* room);

}  // namespace caller
