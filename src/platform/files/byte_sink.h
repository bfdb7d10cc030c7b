#pragma once

#include <span>
#include <string_view>

namespace platform {

// Where a written file's bytes go: a file on disk, the standard output stream or the console.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(std::string_view bytes) = 0;
  // Writes the pieces one after another; a file takes them in one gathered write, so that
  // pieces that stay in memory need not be copied together first.
  virtual void WriteGathered(std::span<const std::string_view> pieces) {
    for (const std::string_view piece : pieces) Write(piece);
  }
  // Sends what was written so far on its way (a pipe's reader sees it); a file on disk is whole
  // only at Close.
  virtual void Flush() {}
  // Makes sure that Close can put the written bytes in place (for a file written into the old
  // one, the room it needs), without changing anything yet; a failure ends the run here.
  virtual void Reserve() {}
  // Completes the output; for a file on disk this is when it takes the old file's place.
  virtual void Close() = 0;
};

}  // namespace platform
