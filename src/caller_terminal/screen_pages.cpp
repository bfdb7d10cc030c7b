#include "caller_terminal/screen_pages.h"

#include "util/cp437.h"

namespace app {

PageRules ScreenPageRules(int linesPerPage) {
  return {.turnInsteadOfScrolling = true, .linesPerPage = linesPerPage};
}

std::size_t PageSplitter::Feed(std::string_view bytes) {
  std::size_t used = 0;
  while (used < bytes.size()) {
    terminal_.Feed(static_cast<std::uint8_t>(bytes[used++]));
    if (terminal_.HasEndedPage()) {
      pageBytes_ = 0;
      ++pagesEnded_;
      break;
    }
    if (++pageBytes_ >= kLongestPage) {
      // Bytes that end no page (a run of NULs, one endless line) still give pages.
      terminal_.CutPage();
      pageBytes_ = 0;
      ++pagesEnded_;
      break;
    }
  }
  return used;
}

void PageSplitter::Finish() {
  if (finished_) return;
  terminal_.Finish();
  if (terminal_.HasEndedPage()) ++pagesEnded_;
  finished_ = true;
}

std::optional<platform::ScreenBuffer> PageSplitter::TakePage() {
  if (auto page = terminal_.TakeEndedPage()) return page;
  if (!finished_ || lastTaken_) return std::nullopt;
  lastTaken_ = true;
  if (!terminal_.Drawn() && pagesEnded_ > 0) return std::nullopt;
  ++pagesEnded_;
  return terminal_.Screen();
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

}  // namespace app
