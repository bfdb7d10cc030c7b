#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/files/byte_sink.h"
#include "util/buffer_sizes.h"

namespace app {

// Gathers the pieces of the pages and hands them to the screen's output in large gathered
// writes, so that the output gets few writes whatever the size of the news file. Short pieces
// and pieces that change (a subject, a text line) are copied into a fixed buffer; long fixed
// pieces (the frame) are handed on where they are, without a copy. A screen that cannot be
// written ends the run with its error.
class ScreenWriter {
 public:
  explicit ScreenWriter(platform::ByteSink& out) : out_(out) {}
  ScreenWriter(const ScreenWriter&) = delete;
  ScreenWriter& operator=(const ScreenWriter&) = delete;

  // Bytes that may change after the call: they are copied.
  void Write(std::string_view bytes) {
    if (bytes.empty()) return;
    if (bytes.size() > buffer_.size()) {
      Flush();
      out_.Write(bytes).OrEndRun();
      return;
    }
    std::copy(bytes.begin(), bytes.end(), Extend(bytes.size()));
  }

  // Bytes that stay in place for the whole run (a fixed text): long ones are not copied.
  void WriteFixed(std::string_view bytes) {
    if (bytes.size() < kCopyBelow) {
      Write(bytes);
      return;
    }
    if (piecesUsed_ == pieces_.size()) Flush();
    pieces_[piecesUsed_++] = bytes;
  }

  // Hands on what is gathered.
  void Flush() {
    if (piecesUsed_ > 0) out_.WriteGathered(std::span(pieces_.data(), piecesUsed_)).OrEndRun();
    piecesUsed_ = 0;
    used_ = 0;
  }

 private:
  static constexpr std::size_t kCopyBelow = 256;

  // Room for count bytes (at most the buffer's size) at the end of the output.
  char* Extend(std::size_t count) {
    if (count > buffer_.size() - used_ || piecesUsed_ == pieces_.size()) Flush();
    char* room = buffer_.data() + used_;
    used_ += count;
    // Bytes that follow the last piece in the buffer lengthen it.
    std::string_view& last = pieces_[piecesUsed_ > 0 ? piecesUsed_ - 1 : 0];
    if (piecesUsed_ > 0 && last.data() + last.size() == room) {
      last = std::string_view(last.data(), last.size() + count);
    } else {
      pieces_[piecesUsed_++] = std::string_view(room, count);
    }
    return room;
  }

  platform::ByteSink& out_;
  std::array<char, util::kPageBufferSize> buffer_;
  std::size_t used_ = 0;
  std::array<std::string_view, util::kPagePieces> pieces_;
  std::size_t piecesUsed_ = 0;
};

}  // namespace app
