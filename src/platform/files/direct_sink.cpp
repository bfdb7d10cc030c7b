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

void DirectSink::Close() {
  out_.Flush();
  closed_ = true;
  if (closeAtEnd_ && close(out_.Descriptor()) != 0) {
    FailFileOperation(errno, FileOperation::kClose, out_.Name());
  }
}

}  // namespace platform
