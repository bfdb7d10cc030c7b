#include "caller_terminal/screen_pages.h"

#include "util/cp437.h"

namespace caller {

PageRules ScreenPageRules(int linesPerPage) {
  return {.turnInsteadOfScrolling = true, .linesPerPage = linesPerPage};
}

void PageSplitter::EndPage(const CallerScreen& screen) {
  endedPage_ = screen.Screen();
  pageEnded_ = true;
  lineFeeds_ = 0;
}

void PageSplitter::Clearing(const CallerScreen& screen) {
  // The picture so far was one page.
  if (screen.Drawn()) EndPage(screen);
  lineFeeds_ = 0;
}

bool PageSplitter::LineFeedEndsPage(const CallerScreen& screen) {
  if (rules_.linesPerPage == 0 || ++lineFeeds_ < rules_.linesPerPage) return false;
  EndPage(screen);
  return true;
}

bool PageSplitter::ScrollEndsPage(const CallerScreen& screen) {
  if (!rules_.turnInsteadOfScrolling) return false;
  EndPage(screen);
  return true;
}

std::size_t PageSplitter::Feed(std::string_view bytes) {
  std::size_t used = 0;
  while (used < bytes.size()) {
    screen_.Feed(static_cast<std::uint8_t>(bytes[used++]), *this);
    if (pageEnded_) {
      pageBytes_ = 0;
      ++pagesEnded_;
      break;
    }
    if (++pageBytes_ >= kLongestPage) {
      // Bytes that end no page (a run of NULs, one endless line) still give pages.
      EndPage(screen_);
      screen_.StartPageInPlace();
      pageBytes_ = 0;
      ++pagesEnded_;
      break;
    }
  }
  return used;
}

void PageSplitter::Finish() {
  if (finished_) return;
  screen_.Finish(*this);
  if (pageEnded_) ++pagesEnded_;
  finished_ = true;
}

std::optional<platform::ScreenBuffer> PageSplitter::TakePage() {
  if (pageEnded_) {
    pageEnded_ = false;
    return endedPage_;
  }
  if (!finished_ || lastTaken_) return std::nullopt;
  lastTaken_ = true;
  if (!screen_.Drawn() && pagesEnded_ > 0) return std::nullopt;
  ++pagesEnded_;
  return screen_.Screen();
}

std::string PageText(const platform::ScreenBuffer& page) {
  std::string text;
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    int width = platform::kScreenColumns;
    while (width > 0 && page.At(width, row).character == ' ') --width;
    for (int column = 1; column <= width; ++column) {
      util::AppendGlyphUtf8(text, page.At(column, row).character);
    }
    text += '\n';
  }
  return text;
}

}  // namespace caller
