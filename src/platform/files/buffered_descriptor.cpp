#include "platform/files/buffered_descriptor.h"

#include "platform/files/dos_errors.h"
#include "platform/files/write_all.h"
#include "util/buffer_sizes.h"

namespace platform {
namespace {

constexpr std::size_t kBufferSize = util::kFileBufferSize;

}  // namespace

BufferedDescriptor::BufferedDescriptor(int descriptor, std::string name)
    : descriptor_(descriptor), name_(std::move(name)) {
  buffer_.reserve(kBufferSize);
}

void BufferedDescriptor::Write(std::string_view bytes) {
  if (buffer_.size() + bytes.size() > kBufferSize) Flush();
  if (bytes.size() >= kBufferSize) {
    Send(bytes);
  } else {
    buffer_.append(bytes);
  }
}

void BufferedDescriptor::Flush() {
  Send(buffer_);
  buffer_.clear();
}

void BufferedDescriptor::WriteGathered(std::span<const std::string_view> pieces) {
  Flush();
  if (const int error = WriteAllGathered(descriptor_, pieces); error != 0) {
    FailFileOperation(error, FileOperation::kWrite, name_);
  }
}

void BufferedDescriptor::Send(std::string_view bytes) {
  if (const int error = WriteAll(descriptor_, bytes); error != 0) {
    FailFileOperation(error, FileOperation::kWrite, name_);
  }
}

}  // namespace platform
