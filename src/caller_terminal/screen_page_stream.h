#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "caller_terminal/screen_pages.h"
#include "platform/files/byte_reader.h"

namespace caller {

// The pages of a screen file, read one at a time through a fixed buffer, so that memory does
// not grow with the file. A file that can seek also gives the place where each page starts
// (the file offset and the terminal's state there), to come back to. A SAUCE record is read
// first, from a file that can seek: the screen ends where it starts (with its comment block),
// and it may ask for iCE colours. A stream's is never seen.
class ScreenPageStream {
 public:
  ScreenPageStream(const std::string& path, PageRules rules);

  // The next page; nothing after the last.
  std::optional<platform::ScreenBuffer> Next();
  bool CanSeek() const { return reader_.CanSeek(); }

  struct Place {
    std::uint64_t offset = 0;
    PageSplitter splitter;
  };
  // Where the next page starts.
  Place Here() const { return {offset_, splitter_}; }
  // Reads on from a place that Here() gave, in a file that can seek.
  void GoTo(const Place& place);

 private:
  platform::ByteReader reader_;
  PageSplitter splitter_;
  std::vector<char> buffer_;
  std::size_t bufferStart_ = 0;  // the bytes not yet fed are [start, end)
  std::size_t bufferEnd_ = 0;
  std::uint64_t offset_ = 0;  // of the first byte not yet fed
  std::uint64_t screenEnd_ = std::numeric_limits<std::uint64_t>::max();
  bool finished_ = false;
};

}  // namespace caller
