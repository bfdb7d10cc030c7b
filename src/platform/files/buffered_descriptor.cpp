/*
 * Gathers small writes and sends them to a descriptor together, handing failures back as a
 * FileStatus. Write and WriteGathered send the held bytes before any that bypass the buffer, which
 * keeps the order of the calls. Destruction neither flushes nor closes, so the owner does both.
 */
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

FileStatus BufferedDescriptor::Write(std::string_view bytes) {
  if (buffer_.size() + bytes.size() > kBufferSize) {
    if (FileStatus flushed = Flush(); !flushed.Ok()) return flushed;
  }
  // A piece this large skips the copy; if anything was held, the sum exceeded the limit and it was
  // flushed above.
  if (bytes.size() >= kBufferSize) return Send(bytes);
  buffer_.append(bytes);
  return {};
}

FileStatus BufferedDescriptor::Flush() {
  if (FileStatus sent = Send(buffer_); !sent.Ok()) return sent;
  buffer_.clear();
  return {};
}

FileStatus BufferedDescriptor::WriteGathered(std::span<const std::string_view> pieces) {
  if (FileStatus flushed = Flush(); !flushed.Ok()) return flushed;
  if (const int error = WriteAllGathered(descriptor_, pieces); error != 0) {
    return FailureOf(error, FileOperation::kWrite, name_);
  }
  return {};
}

FileStatus BufferedDescriptor::Send(std::string_view bytes) {
  if (const int error = WriteAll(descriptor_, bytes); error != 0) {
    return FailureOf(error, FileOperation::kWrite, name_);
  }
  return {};
}

}  // namespace platform
