#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/pc/screen_buffer.h"

namespace caller {

// The pages that the pager shows, found as it goes: the pages read so far, and more on asking.
class PageSource {
 public:
  virtual ~PageSource() = default;
  // Pages found so far.
  virtual std::size_t Known() const = 0;
  // The last page is among them.
  virtual bool Complete() const = 0;
  // Finds one more page; false when there is none.
  virtual bool ReadOn() = 0;
  // A page found before (number < Known()); nothing when it is no longer kept.
  virtual std::optional<platform::ScreenBuffer> Page(std::size_t number) = 0;
  // The first page still kept (0 unless older pages of a stream were let go).
  virtual std::size_t FirstKept() const { return 0; }
};

// Pages all in memory.
class PagesInMemory : public PageSource {
 public:
  explicit PagesInMemory(const std::vector<platform::ScreenBuffer>& pages) : pages_(pages) {}
  std::size_t Known() const override { return pages_.size(); }
  bool Complete() const override { return true; }
  bool ReadOn() override { return false; }
  std::optional<platform::ScreenBuffer> Page(std::size_t number) override {
    return pages_.at(number);
  }

 private:
  const std::vector<platform::ScreenBuffer>& pages_;
};

}  // namespace caller
