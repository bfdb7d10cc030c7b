/*
 * Bytes go from the reader through the buffer into the splitter until it has a page to give. The
 * offset counts the bytes the splitter took, not those read from the file, so it matches the
 * splitter's state whenever Here copies the two.
 */
#include "caller_terminal/screen_page_stream.h"

#include <algorithm>

#include "caller_terminal/sauce_record.h"
#include "util/buffer_sizes.h"

namespace caller {

ScreenPageStream::ScreenPageStream(const std::string& path, PageRules rules)
    : reader_(platform::ByteReader::Open(path).OrEndRun()),
      splitter_(rules),
      buffer_(util::kFileBufferSize) {
  if (!reader_.CanSeek()) return;
  const platform::ByteReader::FileTail tail = reader_.Tail(kLongestSauce);
  splitter_.SetIceColors(SauceAsksForIceColors(tail.bytes));
  // A record with no byte 26 before it would otherwise show as text.
  if (const std::size_t sauce = SauceLength(tail.bytes); sauce > 0) {
    screenEnd_ = tail.start + tail.bytes.size() - sauce;
  }
}

std::optional<platform::ScreenBuffer> ScreenPageStream::Next() {
  for (;;) {
    // Waiting pages are taken before the end is tested, since Finish can leave more than one.
    if (auto page = splitter_.TakePage()) return page;
    if (finished_) return std::nullopt;
    if (bufferStart_ == bufferEnd_ && !splitter_.Ended()) {
      bufferStart_ = 0;
      // The buffer is empty here, so the reader stands at offset_. In a 1000-byte file with a bare
      // record, reading stops at 872.
      const std::uint64_t left = screenEnd_ - offset_;
      bufferEnd_ = left == 0
                       ? 0
                       : reader_.Read(buffer_.data(), std::min<std::uint64_t>(buffer_.size(), left))
                             .OrEndRun();
    }
    if (bufferStart_ == bufferEnd_ || splitter_.Ended()) {
      splitter_.Finish();
      finished_ = true;
      continue;
    }
    const std::size_t used =
        splitter_.Feed(std::string_view(buffer_.data() + bufferStart_, bufferEnd_ - bufferStart_));
    bufferStart_ += used;
    offset_ += used;
  }
}

void ScreenPageStream::GoTo(const Place& place) {
  reader_.SeekTo(place.offset).OrEndRun();
  splitter_ = place.splitter;
  offset_ = place.offset;
  // The buffered bytes belong to the position just left; kept, they would be fed to the restored
  // splitter.
  bufferStart_ = bufferEnd_ = 0;
  finished_ = false;
}

}  // namespace caller
