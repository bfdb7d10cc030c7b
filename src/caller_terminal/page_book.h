#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "caller_terminal/page_source.h"
#include "caller_terminal/screen_page_stream.h"

namespace caller {

// The pages of a screen file of any size in bounded memory. The latest pages read are kept
// whole. In a file that can seek, an index keeps where pages start (with the terminal's state
// there): every page at first, every second one when it is full, and so on, so it holds at most
// kIndexEntries places; an older page is read again from the nearest place before it. Of a
// stream (a pipe, a device), only the kept pages can be shown again.
class PageBook : public PageSource {
 public:
  static constexpr std::size_t kKeptPages = 64;
  static constexpr std::size_t kIndexEntries = 256;

  explicit PageBook(ScreenPageStream& stream);

  std::size_t Known() const override { return known_; }
  bool Complete() const override { return complete_; }
  bool ReadOn() override;
  std::optional<platform::ScreenBuffer> Page(std::size_t number) override;
  std::size_t FirstKept() const override;

 private:
  struct Start {
    std::size_t page;
    ScreenPageStream::Place place;
  };
  void Remember(std::size_t page, ScreenPageStream::Place place);

  ScreenPageStream& stream_;
  std::size_t known_ = 0;
  bool complete_ = false;
  std::deque<platform::ScreenBuffer> kept_;  // the pages known_ - kept_.size() ... known_ - 1
  std::vector<Start> index_;
  std::size_t stride_ = 1;            // the index keeps the start of every stride-th page
  ScreenPageStream::Place frontier_;  // where the next unknown page starts
  bool atFrontier_ = true;
};

}  // namespace caller
