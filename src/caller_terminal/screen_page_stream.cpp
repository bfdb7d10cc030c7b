#include "caller_terminal/screen_page_stream.h"

#include "caller_terminal/sauce_record.h"
#include "util/buffer_sizes.h"

namespace caller {

ScreenPageStream::ScreenPageStream(const std::string& path, PageRules rules)
    : reader_(platform::ByteReader::Open(path).OrEndRun()),
      splitter_(rules),
      buffer_(util::kFileBufferSize) {
  if (reader_.CanSeek())
    splitter_.SetIceColors(SauceAsksForIceColors(reader_.Tail(kSauceRecordSize)));
}

std::optional<platform::ScreenBuffer> ScreenPageStream::Next() {
  for (;;) {
    if (auto page = splitter_.TakePage()) return page;
    if (finished_) return std::nullopt;
    if (bufferStart_ == bufferEnd_ && !splitter_.Ended()) {
      bufferStart_ = 0;
      bufferEnd_ = reader_.Read(buffer_.data(), buffer_.size()).OrEndRun();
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
  bufferStart_ = bufferEnd_ = 0;
  finished_ = false;
}

}  // namespace caller
