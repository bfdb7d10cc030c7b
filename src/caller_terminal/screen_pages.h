#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "caller_terminal/caller_screen.h"
#include "platform/pc/screen_buffer.h"

// A screen file cut into the pages a caller sees, one after another.
//
// A page is a platform::ScreenBuffer: 80 x 25 cells, each a code page 437 character and a PC
// attribute (bits 0-3 foreground, 4-6 background, 7 blink), and brightBackgrounds, true when
// bit 7 shows as a bright background (iCE colours) on that page. The text pages, the pager and
// the pictures all draw from these cells and nothing else.
//
// A page ends at a clear-screen (ESC[2J or FF) that comes after something was drawn, where the
// next line feed or wrap would scroll the 25-row screen, and after kLongestPage bytes that ended
// none; so every row of the file is on exactly one page. The ASCII news screen also ends a page
// at every 20th line feed, as it was written. The terminal's state carries from page to page.
//
// The PageSplitter is the page detector: it listens to the screen's PageEvents and counts the
// bytes of a page.
namespace caller {

struct PageRules {
  bool turnInsteadOfScrolling = false;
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
  // The next page that ended, once each; after Finish() also the last one (the page being
  // drawn, when anything was drawn on it or when there was no page before).
  std::optional<platform::ScreenBuffer> TakePage();
  // Byte 26 came: nothing after it counts.
  bool Ended() const { return screen_.Ended(); }
  void SetIceColors(bool on) { screen_.SetIceColors(on); }
  // Pages found so far, taken or not.
  std::size_t PagesEnded() const { return pagesEnded_; }

 private:
  void Clearing(const CallerScreen& screen) override;
  bool LineFeedEndsPage(const CallerScreen& screen) override;
  bool ScrollEndsPage(const CallerScreen& screen) override;
  bool StopFeeding() const override { return pageEnded_; }
  void EndPage(const CallerScreen& screen);

  PageRules rules_;
  CallerScreen screen_;
  platform::ScreenBuffer endedPage_;
  bool pageEnded_ = false;     // endedPage_ waits to be taken
  int lineFeeds_ = 0;          // on this page
  std::size_t pageBytes_ = 0;  // read since the last page ended
  std::size_t pagesEnded_ = 0;
  bool finished_ = false;
  bool lastTaken_ = false;
};

// A page as 25 lines of UTF-8 text, each ended by "\n", trailing blanks removed.
std::string PageText(const platform::ScreenBuffer& page);

}  // namespace caller
