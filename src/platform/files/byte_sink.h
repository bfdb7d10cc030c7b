#pragma once

#include <span>
#include <string_view>

#include "platform/files/file_result.h"

namespace platform {

// Where a written file's bytes go: a file on disk, the standard output stream or the console.
// Each step answers whether it worked; after a failure the output is given up.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual FileStatus Write(std::string_view bytes) = 0;
  // Writes the pieces one after another; a file takes them in one gathered write, so that
  // pieces that stay in memory need not be copied together first.
  virtual FileStatus WriteGathered(std::span<const std::string_view> pieces) {
    for (const std::string_view piece : pieces) {
      if (FileStatus written = Write(piece); !written.Ok()) return written;
    }
    return {};
  }
  // Sends what was written so far on its way (a pipe's reader sees it); a file on disk is whole
  // only at Close.
  virtual FileStatus Flush() { return {}; }
  // Makes sure that Close can put the written bytes in place (for a file written into the old
  // one, the room it needs), without changing anything yet.
  virtual FileStatus Reserve() { return {}; }
  // Completes the output; for a file on disk this is when it takes the old file's place.
  virtual FileStatus Close() = 0;
};

}  // namespace platform
