/*
 * Pages are handed out by number while one stream is read forward beneath them. ReadOn takes the
 * next unknown page and moves the frontier; Page answers from the kept pages or reads again from
 * an indexed start. A reread leaves the stream elsewhere, so the next ReadOn goes back to the
 * frontier first.
 */
#include "caller_terminal/page_book.h"

#include <algorithm>

namespace caller {

PageBook::PageBook(ScreenPageStream& stream) : stream_(stream), frontier_(stream.Here()) {
  if (stream_.CanSeek()) index_.push_back({0, frontier_});
}

void PageBook::Remember(std::size_t page, ScreenPageStream::Place place) {
  if (page % stride_ != 0) return;
  if (index_.size() == kIndexEntries) {
    // Thin the index: keep the starts of every second kept page.
    stride_ *= 2;
    // Full at stride 1, the index holds pages 0 to 255; page 256 makes the stride 2, leaves the
    // 128 even ones and is then added itself.
    std::erase_if(index_, [&](const Start& start) { return start.page % stride_ != 0; });
    if (page % stride_ != 0) return;
  }
  index_.push_back({page, std::move(place)});
}

bool PageBook::ReadOn() {
  if (complete_) return false;
  if (!atFrontier_) {
    stream_.GoTo(frontier_);
    atFrontier_ = true;
  }
  auto page = stream_.Next();
  if (!page) {
    complete_ = true;
    return false;
  }
  kept_.push_back(*page);
  if (kept_.size() > kKeptPages) kept_.pop_front();
  ++known_;
  frontier_ = stream_.Here();
  if (stream_.CanSeek()) Remember(known_, frontier_);
  return true;
}

std::size_t PageBook::FirstKept() const {
  return stream_.CanSeek() ? 0 : known_ - kept_.size();
}

std::optional<platform::ScreenBuffer> PageBook::Page(std::size_t number) {
  if (number >= known_) return std::nullopt;
  const std::size_t firstKept = known_ - kept_.size();
  if (number >= firstKept) return kept_[number - firstKept];
  if (!stream_.CanSeek()) return std::nullopt;
  // The nearest start at or before the page, then read on to it.
  const auto after =
      std::upper_bound(index_.begin(), index_.end(), number,
                       [](std::size_t page, const Start& start) { return page < start.page; });
  // Page 0 is a multiple of every stride and is never thinned out, so an entry at or before the
  // number exists. With stride 4, page 10 starts from 8 and reads 8, 9 and 10.
  const Start& start = *(after - 1);
  stream_.GoTo(start.place);
  atFrontier_ = false;
  std::optional<platform::ScreenBuffer> page;
  for (std::size_t at = start.page; at <= number; ++at) page = stream_.Next();
  return page;
}

}  // namespace caller
