/*
 * Reads a file through a descriptor from OpenTrusted, so the link rule covers these reads too.
 * ReadFileInPieces owns the loop and the error reporting. ReadWholeFile only supplies a callback
 * that appends each piece and never stops early.
 */
#include "platform/files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/files/dos_errors.h"
#include "platform/files/trusted_path.h"
#include "util/buffer_sizes.h"

namespace platform {

FileStatus ReadFileInPieces(const std::string& path,
                            const std::function<bool(std::string_view)>& take) {
  FileResult<HeldDescriptor> opened =
      OpenTrusted(path, O_RDONLY | O_NOCTTY, FileOperation::kOpenForReading);
  if (!opened.Ok()) return opened.Failure();
  const int descriptor = opened.Value().Get();
  int error = 0;
  struct stat info {};
  // Opening a folder read-only succeeds, so it is caught here and reported as a failed open, not a
  // failed read.
  if (fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode)) error = EISDIR;
  std::vector<char> buffer(error == 0 ? util::kFileBufferSize : 0);
  while (error == 0) {
    const ssize_t got = read(descriptor, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = errno;
    // The end of the file (0 bytes) breaks before `take` is called, so `take` never sees an empty
    // piece.
    if (got <= 0 || !take(std::string_view(buffer.data(), static_cast<std::size_t>(got)))) break;
  }
  if (error == 0) return {};
  return FailureOf(error, error == EISDIR ? FileOperation::kOpenForReading : FileOperation::kRead,
                   path);
}

FileResult<std::string> ReadWholeFile(const std::string& path) {
  std::string bytes;
  FileStatus read = ReadFileInPieces(path, [&bytes](std::string_view piece) {
    bytes.append(piece);
    return true;
  });
  if (!read.Ok()) return read.Failure();
  return bytes;
}

}  // namespace platform
