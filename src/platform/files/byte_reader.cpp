#include "platform/files/byte_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/dos_errors.h"
#include "platform/files/run_error.h"

namespace platform {

ByteReader::ByteReader(const std::string& path) : path_(path) {
  descriptor_ = open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (descriptor_ < 0) {
    throw RunError(DosErrorFor(errno, FileOperation::kOpenForReading, path), path);
  }
  struct stat info {};
  if (fstat(descriptor_, &info) == 0) {
    if (S_ISDIR(info.st_mode)) {
      close(descriptor_);
      descriptor_ = -1;
      throw RunError(DosErrorFor(EISDIR, FileOperation::kOpenForReading, path), path);
    }
    canSeek_ = S_ISREG(info.st_mode);
  }
}

ByteReader::~ByteReader() {
  if (descriptor_ >= 0) close(descriptor_);
}

std::size_t ByteReader::Read(char* data, std::size_t size) {
  for (;;) {
    const ssize_t got = read(descriptor_, data, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throw RunError(DosErrorFor(errno, FileOperation::kRead, path_), path_);
  }
}

void ByteReader::SeekTo(std::uint64_t offset) {
  if (lseek(descriptor_, static_cast<off_t>(offset), SEEK_SET) < 0) {
    throw RunError(DosErrorFor(errno, FileOperation::kRead, path_), path_);
  }
}

std::string ByteReader::Tail(std::size_t size) {
  struct stat info {};
  if (!canSeek_ || fstat(descriptor_, &info) != 0) return {};
  const auto fileSize = static_cast<std::uint64_t>(info.st_size);
  const std::uint64_t start = fileSize > size ? fileSize - size : 0;
  std::string bytes(static_cast<std::size_t>(fileSize - start), '\0');
  std::size_t have = 0;
  while (have < bytes.size()) {
    const ssize_t got = pread(descriptor_, bytes.data() + have, bytes.size() - have,
                              static_cast<off_t>(start + have));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    have += static_cast<std::size_t>(got);
  }
  bytes.resize(have);
  return bytes;
}

}  // namespace platform
