/*
 * Feeds a screen's bytes to the page splitter and collects the pages in order.
 */
#include "screen_file_pages.h"

#include "caller_terminal/screen_pages.h"

namespace testkit {

std::vector<platform::ScreenBuffer> ScreenPages(std::string_view bytes, int linesPerPage) {
  std::vector<platform::ScreenBuffer> pages;
  caller::PageSplitter splitter(caller::ScreenPageRules(linesPerPage));
  while (!bytes.empty() && !splitter.Ended()) {
    // Feed returns how many bytes it took; the rest goes in after the finished pages are taken.
    bytes.remove_prefix(splitter.Feed(bytes));
    while (auto page = splitter.TakePage()) pages.push_back(*page);
  }
  splitter.Finish();
  while (auto page = splitter.TakePage()) pages.push_back(*page);
  return pages;
}

}  // namespace testkit
