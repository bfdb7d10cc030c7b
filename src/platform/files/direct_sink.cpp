/*
 * Passes bytes through a buffer to a descriptor, which it closes only when told that it owns it.
 */
#include "platform/files/direct_sink.h"

#include <unistd.h>

#include <cerrno>

#include "platform/files/dos_errors.h"

namespace platform {

DirectSink::DirectSink(int descriptor, std::string name, bool closeAtEnd)
    : out_(descriptor, std::move(name)), closeAtEnd_(closeAtEnd) {}

DirectSink::~DirectSink() {
  if (closeAtEnd_ && !closed_) close(out_.Descriptor());
}

FileStatus DirectSink::Close() {
  if (FileStatus flushed = out_.Flush(); !flushed.Ok()) return flushed;
  // Set before close, so the destructor never closes the number twice; a failed flush leaves that
  // to it.
  closed_ = true;
  if (closeAtEnd_ && close(out_.Descriptor()) != 0) {
    return FailureOf(errno, FileOperation::kClose, out_.Name());
  }
  return {};
}

}  // namespace platform
