#include "platform/files/text_file_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/files/dos_errors.h"
#include "platform/files/trusted_path.h"
#include "util/buffer_sizes.h"
#include "util/byte_scan.h"
#include "util/dos_text.h"

namespace platform {
namespace {

constexpr std::size_t kBufferSize = util::kFileBufferSize;

// False when a read would wait (a pipe that has nothing yet).
bool ReadyToRead(int descriptor) {
  pollfd input{descriptor, POLLIN, 0};
  return poll(&input, 1, 0) != 0;
}

}  // namespace

FileResult<TextFileReader> TextFileReader::Open(std::string path, BeforeWait beforeWait) {
  // Opening a named pipe waits for its writer, and reading it for its data: the caller's
  // beforeWait runs before either wait (to show the screen where the run stands).
  FileResult<TrustedName> named = ResolveTrusted(path, FileOperation::kOpenForReading);
  if (!named.Ok()) return named.Failure();
  if (named.Value().Exists() && S_ISFIFO(named.Value().Info().st_mode) && beforeWait) {
    beforeWait();
  }
  const int descriptor = named.Value().Open(O_RDONLY | O_NOCTTY);
  if (descriptor < 0) return FailureOf(errno, FileOperation::kOpenForReading, path);
  struct stat info {};
  if (fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode)) {
    close(descriptor);
    return FailureOf(EISDIR, FileOperation::kOpenForReading, path);
  }
  // A read of a regular file never waits: no look before each of its reads.
  if (S_ISREG(info.st_mode)) beforeWait = nullptr;
  return TextFileReader(std::move(path), descriptor, std::move(beforeWait));
}

TextFileReader::TextFileReader(std::string path, int descriptor, BeforeWait beforeWait)
    : path_(std::move(path)),
      descriptor_(descriptor),
      beforeWait_(std::move(beforeWait)),
      buffer_(kBufferSize) {}

TextFileReader::TextFileReader(TextFileReader&& other) noexcept
    : path_(std::move(other.path_)),
      descriptor_(std::exchange(other.descriptor_, -1)),
      beforeWait_(std::move(other.beforeWait_)),
      buffer_(std::move(other.buffer_)),
      position_(other.position_),
      filled_(other.filled_),
      physicalEnd_(other.physicalEnd_),
      readError_(other.readError_) {}

TextFileReader::~TextFileReader() {
  if (descriptor_ >= 0) close(descriptor_);
}

FileStatus TextFileReader::Status() const {
  if (readError_ == 0) return {};
  return FailureOf(readError_, FileOperation::kRead, path_);
}

FileResult<bool> TextFileReader::AtEnd() {
  const int next = Peek();
  if (readError_ != 0) return Status().Failure();
  return next < 0 || next == util::kEndOfFileMark;
}

void TextFileReader::Fill() {
  position_ = 0;
  filled_ = 0;
  while (!physicalEnd_ && readError_ == 0) {
    if (beforeWait_ && !ReadyToRead(descriptor_)) beforeWait_();
    const ssize_t got = read(descriptor_, buffer_.data(), buffer_.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      readError_ = errno;
      return;
    }
    if (got == 0) physicalEnd_ = true;
    filled_ = static_cast<std::size_t>(got);
    return;
  }
}

int TextFileReader::Peek() {
  if (position_ == filled_) Fill();
  if (position_ == filled_) return -1;
  return static_cast<unsigned char>(buffer_[position_]);
}

namespace {

// The first line end (CR or LF) or end-of-file mark in the bytes, or their end.
const char* FindLineStop(const char* from, const char* to) {
  constexpr auto kMark = static_cast<unsigned char>(util::kEndOfFileMark);
  return util::FindFirstStop(
      from, to,
      [](util::ByteBlock bytes) { return (bytes == '\r') | (bytes == '\n') | (bytes == kMark); },
      [](unsigned char byte) { return util::IsLineStop(static_cast<char>(byte)); });
}

}  // namespace

std::size_t TextFileReader::TakeLine(char* into, std::size_t capacity) {
  // The line's bytes up to its end, byte 26 or the capacity, taken a buffer at a time.
  std::size_t taken = 0;
  while (taken < capacity && Peek() >= 0) {
    const char* begin = buffer_.data() + position_;
    const std::size_t room = std::min(capacity - taken, filled_ - position_);
    const char* stop = FindLineStop(begin, begin + room);
    const auto kept = static_cast<std::size_t>(stop - begin);
    std::copy(begin, stop, into + taken);
    taken += kept;
    position_ += kept;
    if (kept < room) break;
  }
  // The rest of the line, up to and including its end; byte 26 stays unread.
  while (Peek() >= 0) {
    const char* begin = buffer_.data() + position_;
    // Mostly the line end is next: no search then.
    const char* stop =
        util::IsLineStop(*begin) ? begin : FindLineStop(begin, buffer_.data() + filled_);
    position_ += static_cast<std::size_t>(stop - begin);
    if (position_ == filled_) continue;
    const char end = *stop;
    if (end == util::kEndOfFileMark) break;
    Skip();
    if (end == '\r' && Peek() == '\n') Skip();
    break;
  }
  return taken;
}

}  // namespace platform
