#include "caller_terminal/screen_pages.h"

#include <cstring>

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
  // A page that waits to be taken ends again at the next byte, as it always did.
  const std::size_t room = pageEnded_ ? 1 : kLongestPage - pageBytes_;
  const std::size_t used = screen_.Feed(bytes.substr(0, room), *this);
  if (pageEnded_) {
    pageBytes_ = 0;
    ++pagesEnded_;
  } else if ((pageBytes_ += used) >= kLongestPage) {
    // Bytes that end no page (a run of NULs, one endless line) still give pages.
    EndPage(screen_);
    screen_.StartPageInPlace();
    pageBytes_ = 0;
    ++pagesEnded_;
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
  // The longest text: three UTF-8 bytes a cell and a line end a row. The glyphs are copied three
  // bytes at a time from a table and the text is cut to its length once.
  constexpr std::size_t kMostBytes = platform::kScreenRows * (platform::kScreenColumns * 3 + 1);
  const auto& glyphs = util::Utf8Glyphs();
  std::string text(kMostBytes, '\0');
  char* out = text.data();
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    const platform::Cell* cells = &page.At(1, row);
    int width = platform::kScreenColumns;
    while (width > 0 && cells[width - 1].character == ' ') --width;
    for (int column = 0; column < width; ++column) {
      const util::Utf8Glyph& glyph = glyphs[cells[column].character];
      std::memcpy(out, glyph.bytes.data(), glyph.bytes.size());
      out += glyph.size;
    }
    *out++ = '\n';
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

}  // namespace caller
