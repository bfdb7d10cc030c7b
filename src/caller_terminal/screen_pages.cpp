#include "caller_terminal/screen_pages.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "util/cp437.h"

namespace caller {

namespace {

using platform::kScreenColumns;
using platform::kScreenRows;

// Rows [fromRow, fromRow + rows) of one screen to the rows from toRow on of another.
void CopyRows(const platform::ScreenBuffer& from, int fromRow, platform::ScreenBuffer& to,
              int toRow, int rows) {
  if (rows <= 0) return;
  std::copy_n(from.cells.begin() + (fromRow - 1) * kScreenColumns, rows * kScreenColumns,
              to.cells.begin() + (toRow - 1) * kScreenColumns);
}

}  // namespace

PageRules ScreenPageRules(int linesPerPage) {
  return {.linesPerPage = linesPerPage};
}

void PageSplitter::PageEnded(platform::ScreenBuffer page, int firstScreenRow) {
  // The screen's modes and cursor, the cursor on the page's nearest row when it is not on it.
  const platform::ScreenBuffer& screen = screen_.Screen();
  page.brightBackgrounds = screen.brightBackgrounds;
  page.cursorShape = screen.cursorShape;
  page.cursorColumn = screen.cursorColumn;
  page.cursorRow = std::clamp(screen.cursorRow - firstScreenRow + 1, 1, kScreenRows);
  endedPages_.push_back(std::move(page));
  ++pagesEnded_;
  lineFeeds_ = 0;
}

void PageSplitter::EndPagesInHand(Ending ending) {
  const platform::ScreenBuffer& screen = screen_.Screen();
  const int gone = rowsGone_;
  const int lowerStart = kScreenRows - gone + 1;  // the screen row of the page below's row 1
  const bool lowerDrawn = screen_.Drawn(lowerStart, kScreenRows);
  const bool upperDrawn = goneRowsDrawn_ || screen_.Drawn(1, lowerStart - 1);
  if (upperDrawn || lowerDrawn || ending == Ending::kAlways ||
      (ending == Ending::kInputEnd && pagesEnded_ == 0)) {
    platform::ScreenBuffer upper = pageInHand_;
    CopyRows(screen, 1, upper, gone + 1, kScreenRows - gone);
    PageEnded(std::move(upper), 1 - gone);
  }
  if (lowerDrawn) {
    platform::ScreenBuffer lower;  // the rows the input has not reached are blank
    CopyRows(screen, lowerStart, lower, 1, gone);
    PageEnded(std::move(lower), lowerStart);
  }
  rowsGone_ = 0;
  goneRowsDrawn_ = false;
  lineFeeds_ = 0;
}

void PageSplitter::Clearing(const CallerScreen&) {
  // The picture so far was one page, or two where the screen had scrolled into the next.
  EndPagesInHand(Ending::kIfDrawn);
}

bool PageSplitter::LineFeedEndsPage(const CallerScreen&) {
  if (rules_.linesPerPage == 0 || ++lineFeeds_ < rules_.linesPerPage) return false;
  EndPagesInHand(Ending::kAlways);
  return true;
}

void PageSplitter::Scrolling(const CallerScreen& screen) {
  CopyRows(screen.Screen(), 1, pageInHand_, rowsGone_ + 1, 1);
  goneRowsDrawn_ = goneRowsDrawn_ || screen.Drawn(1, 1);
  if (++rowsGone_ < kScreenRows) return;
  // The page's last row leaves the screen: nothing can change the page any more.
  PageEnded(pageInHand_, 2 - kScreenRows);
  rowsGone_ = 0;
  goneRowsDrawn_ = false;
}

std::size_t PageSplitter::Feed(std::string_view bytes) {
  // Nothing is read while an ended page waits to be taken.
  if (!endedPages_.empty()) return 0;
  const std::size_t used = screen_.Feed(bytes.substr(0, kLongestPage - pageBytes_), *this);
  if (!endedPages_.empty()) {
    pageBytes_ = 0;
  } else if ((pageBytes_ += used) >= kLongestPage) {
    // Bytes that end no page (a run of NULs, one endless line) still give pages.
    EndPagesInHand(Ending::kAlways);
    screen_.StartPageInPlace();
    pageBytes_ = 0;
  }
  return used;
}

void PageSplitter::Finish() {
  if (finished_) return;
  screen_.Finish(*this);
  EndPagesInHand(Ending::kInputEnd);
  finished_ = true;
}

std::optional<platform::ScreenBuffer> PageSplitter::TakePage() {
  if (endedPages_.empty()) return std::nullopt;
  platform::ScreenBuffer page = endedPages_.front();
  endedPages_.erase(endedPages_.begin());
  return page;
}

std::size_t WritePageText(const platform::ScreenBuffer& page, char* room) {
  // Each glyph is copied as the four bytes of its table entry in one move, and only its first
  // `size` bytes are kept: the rest land where the next glyph goes, or in the byte to spare.
  static_assert(sizeof(util::Utf8Glyph) == 4);
  const auto& glyphs = util::Utf8Glyphs();
  char* out = room;
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    const platform::Cell* cells = &page.At(1, row);
    int width = platform::kScreenColumns;
    while (width > 0 && cells[width - 1].character == ' ') --width;
    for (int column = 0; column < width; ++column) {
      const util::Utf8Glyph& glyph = glyphs[cells[column].character];
      std::memcpy(out, &glyph, sizeof glyph);
      out += glyph.size;
    }
    *out++ = '\n';
  }
  return static_cast<std::size_t>(out - room);
}

std::string PageText(const platform::ScreenBuffer& page) {
  std::string text(kPageTextRoom, '\0');
  text.resize(WritePageText(page, text.data()));
  return text;
}

}  // namespace caller
