/*
 * Cuts a screen file into pages by drawing its bytes on an emulated caller's terminal, and turns a
 * page into text. Paging by clear-screens is tried first; an empty result from it means that no
 * clear was seen, and the bytes are then paged by line count.
 */
#include "app/screen_pages.h"

#include "app/caller_terminal.h"
#include "platform/cp437.h"

namespace app {
namespace {

constexpr char kEndOfScreen = 26;

std::vector<platform::ScreenBuffer> PagesByClears(std::string_view bytes) {
  std::vector<platform::ScreenBuffer> pages;
  CallerTerminal terminal;
  for (const char byte : bytes) {
    terminal.Feed(static_cast<std::uint8_t>(byte));
    if (auto page = terminal.TakePageBeforeClear()) pages.push_back(*page);
    if (terminal.Ended()) break;
  }
  if (terminal.ClearsSeen() == 0) return {};
  // What stands on the terminal after the last clear is a page too, but a file that ends with a
  // clear gets no blank page for it unless it would have no page otherwise.
  if (terminal.Drawn() || pages.empty()) pages.push_back(terminal.Screen());
  return pages;
}

// The lines of the page, without the last line end, so that a full page never scrolls.
std::vector<platform::ScreenBuffer> PagesByLines(std::string_view bytes, int linesPerPage) {
  bytes = bytes.substr(0, bytes.find(kEndOfScreen));
  std::vector<platform::ScreenBuffer> pages;
  // Empty input still passes once and gives one blank page. linesPerPage must be at least 1, or
  // nothing is removed from bytes and the loop does not end.
  while (!bytes.empty() || pages.empty()) {
    std::size_t end = 0;
    std::size_t lineEnd = 0;
    for (int line = 0; line < linesPerPage && end < bytes.size(); ++line) {
      const std::size_t feed = bytes.find('\n', end);
      if (feed == std::string_view::npos) {
        end = lineEnd = bytes.size();
        break;
      }
      // lineEnd stops before the line end and end after it: for "AB\r\nCD" at one line a page,
      // "AB" is drawn (lineEnd 2) and the next page starts at "CD" (end 4).
      lineEnd = feed > end && bytes[feed - 1] == '\r' ? feed - 1 : feed;
      end = feed + 1;
    }
    CallerTerminal terminal;
    terminal.Feed(bytes.substr(0, lineEnd));
    pages.push_back(terminal.Screen());
    bytes.remove_prefix(end);
  }
  return pages;
}

}  // namespace

std::vector<platform::ScreenBuffer> ScreenPages(std::string_view bytes, int linesPerPage) {
  std::vector<platform::ScreenBuffer> pages = PagesByClears(bytes);
  if (pages.empty()) pages = PagesByLines(bytes, linesPerPage);
  return pages;
}

std::string PageText(const platform::ScreenBuffer& page) {
  std::string text;
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    int width = platform::kScreenColumns;
    while (width > 0 && page.At(width, row).character == ' ') --width;
    for (int column = 1; column <= width; ++column) {
      platform::AppendGlyphUtf8(text, page.At(column, row).character);
    }
    text += '\n';
  }
  return text;
}

}  // namespace app
