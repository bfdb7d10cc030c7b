#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/dos_files.h"

namespace app {

// Gathers the many small pieces of the pages in a fixed buffer and hands them to the screen's
// output a full buffer at a time, so that the output gets few large writes whatever the size
// of the news file.
class ScreenWriter {
 public:
  explicit ScreenWriter(platform::ByteSink& out) : out_(out) {}
  ScreenWriter(const ScreenWriter&) = delete;
  ScreenWriter& operator=(const ScreenWriter&) = delete;

  void Write(std::string_view bytes) {
    if (bytes.size() > buffer_.size() - used_) {
      Flush();
      if (bytes.size() >= buffer_.size()) {
        out_.Write(bytes);
        return;
      }
    }
    std::copy(bytes.begin(), bytes.end(), buffer_.begin() + used_);
    used_ += bytes.size();
  }

  // Room for count bytes (at most the buffer's size) at the end of the output, for the caller
  // to fill at once.
  char* Extend(std::size_t count) {
    if (count > buffer_.size() - used_) Flush();
    char* room = buffer_.data() + used_;
    used_ += count;
    return room;
  }

  // Hands on what is gathered.
  void Flush() {
    if (used_ > 0) out_.Write(std::string_view(buffer_.data(), used_));
    used_ = 0;
  }

 private:
  platform::ByteSink& out_;
  // As large as a file's own buffer, so that a full one goes to the file without a copy.
  std::array<char, 64 * 1024> buffer_;
  std::size_t used_ = 0;
};

}  // namespace app
