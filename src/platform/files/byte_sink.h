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
  // Does all that can fail or take time before the written bytes take the old file's place
  // (for a file written into the old one, that writing), so that TakePlace is quick.
  virtual FileStatus Prepare() { return {}; }
  // The written bytes take the old file's place (for a file on disk, its rename).
  virtual FileStatus TakePlace() { return {}; }
  // After Close: the file was written in place, but as a file of its own that the old file's
  // other names no longer reach (its link count fell meanwhile: an overlay's copy-up).
  virtual bool LeftItsOtherNames() const { return false; }
  // A file on disk, whose writes may be made on a thread of their own: they draw nothing on the
  // console and end nothing by a signal.
  virtual bool WritableOffThread() const { return false; }
  // Such writes come in two parts: Account, on the thread that makes the bytes and in their
  // order, does what needs no disk (a running checksum of them), and WriteAccounted, on the
  // writing thread, the rest. WriteGathered is the two in turn.
  virtual void Account(std::span<const std::string_view> pieces) { (void)pieces; }
  virtual FileStatus WriteAccounted(std::span<const std::string_view> pieces) {
    return WriteGathered(pieces);
  }
  // Completes the output, with the steps above not taken yet; for a file on disk this is when
  // it takes the old file's place at the latest.
  virtual FileStatus Close() = 0;
};

}  // namespace platform
