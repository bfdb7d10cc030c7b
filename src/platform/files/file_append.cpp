#include "platform/files/file_append.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files/dos_errors.h"
#include "platform/files/trusted_path.h"

namespace platform {

FileStatus AppendToFile(std::string_view path, std::string_view bytes) {
  const std::string name(path);
  // Never waits: a pipe without a reader refuses the open, a full one the write.
  FileResult<HeldDescriptor> opened = OpenTrusted(
      name, O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_NONBLOCK, FileOperation::kCreate);
  if (!opened.Ok()) return opened.Failure();
  HeldDescriptor held = std::move(opened.Value());
  const int descriptor = held.Get();
  // One write: a line the file cannot take at once is lost rather than waited for.
  ssize_t written = 0;
  do {
    written = write(descriptor, bytes.data(), bytes.size());
  } while (written < 0 && errno == EINTR);
  const int writeError = written < 0 ? errno : 0;
  const bool whole = written == static_cast<ssize_t>(bytes.size());
  if (close(held.Release()) != 0 && whole) {
    return FailureOf(errno, FileOperation::kClose, path);
  }
  if (whole) return {};
  if (writeError != 0) return FailureOf(writeError, FileOperation::kWrite, path);
  return FileFailure{DosError::kDiskWriteError, name};
}

}  // namespace platform
