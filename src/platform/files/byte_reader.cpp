/*
 * Reads one file through a single descriptor, obtained once in Open and closed by whichever object
 * holds it last. Read and SeekTo share the descriptor's reading place, while Tail reads at given
 * offsets and leaves that place alone. Only a regular file is marked as able to seek, and Tail
 * gives nothing for others.
 */
#include "platform/files/byte_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/files/dos_errors.h"
#include "platform/files/run_error.h"
#include "platform/files/trusted_path.h"

namespace platform {

namespace {

// The report names the file as it is, whatever the system's error.
FileFailure ReadFailure(int systemError, FileOperation operation, const std::string& path) {
  return FileFailure{DosErrorFor(systemError, operation, path), path, systemError};
}

}  // namespace

FileResult<ByteReader> ByteReader::Open(const std::string& path) {
  FileResult<HeldDescriptor> opened =
      OpenTrusted(path, O_RDONLY | O_NOCTTY, FileOperation::kOpenForReading);
  if (!opened.Ok()) return opened.Failure();
  // From here on this function owns the descriptor, so a return before the reader takes it must
  // close it.
  const int descriptor = opened.Value().Release();
  bool canSeek = false;
  struct stat info {};
  if (fstat(descriptor, &info) == 0) {
    // The system lets a folder be opened for reading; refused here, it becomes access denied.
    if (S_ISDIR(info.st_mode)) {
      close(descriptor);
      return ReadFailure(EISDIR, FileOperation::kOpenForReading, path);
    }
    canSeek = S_ISREG(info.st_mode);
  }
  return ByteReader(path, descriptor, canSeek);
}

ByteReader::ByteReader(ByteReader&& other) noexcept
    : path_(std::move(other.path_)),
      descriptor_(std::exchange(other.descriptor_, -1)),
      canSeek_(other.canSeek_) {}

ByteReader::~ByteReader() {
  if (descriptor_ >= 0) close(descriptor_);
}

FileResult<std::size_t> ByteReader::Read(char* data, std::size_t size) {
  for (;;) {
    const ssize_t got = read(descriptor_, data, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    // A signal before any byte arrived is no failure: the read is tried again.
    if (errno != EINTR) return ReadFailure(errno, FileOperation::kRead, path_);
  }
}

FileStatus ByteReader::SeekTo(std::uint64_t offset) {
  if (lseek(descriptor_, static_cast<off_t>(offset), SEEK_SET) < 0) {
    return ReadFailure(errno, FileOperation::kRead, path_);
  }
  return {};
}

ByteReader::FileTail ByteReader::Tail(std::size_t size) {
  struct stat info {};
  if (!canSeek_ || fstat(descriptor_, &info) != 0) return {};
  const auto fileSize = static_cast<std::uint64_t>(info.st_size);
  // With size 300, a file of 1000 bytes starts at 700 and one of 200 at 0.
  const std::uint64_t start = fileSize > size ? fileSize - size : 0;
  std::string bytes(static_cast<std::size_t>(fileSize - start), '\0');
  std::size_t have = 0;
  while (have < bytes.size()) {
    const ssize_t got = pread(descriptor_, bytes.data() + have, bytes.size() - have,
                              static_cast<off_t>(start + have));
    if (got < 0 && errno == EINTR) continue;
    // Zero here means that the file shrank after fstat.
    if (got <= 0) break;
    have += static_cast<std::size_t>(got);
  }
  // Bytes that could not be read are no tail: what was read ends before the file's end.
  if (have < bytes.size()) return {};
  return {start, std::move(bytes)};
}

}  // namespace platform
