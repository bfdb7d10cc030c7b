/*
 * Turns a system error, together with the operation and the name, into a DOS error, and builds the
 * failure that carries both numbers.
 */
#include "platform/files/dos_errors.h"

#include <cerrno>
#include <string>

#include "platform/files/path_text.h"
#include "platform/files/run_error.h"

namespace platform {
DosError DosErrorFor(int systemError, FileOperation operation, std::string_view path) {
  switch (systemError) {
    case ENOENT:
      // Only an open for reading tells a missing file from a missing folder; creating a file with
      // ENOENT is always path not found.
      if (operation == FileOperation::kOpenForReading && FolderOfNameExists(path)) {
        return DosError::kFileNotFound;
      }
      return DosError::kPathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return DosError::kPathNotFound;
    case EMFILE:
    case ENFILE:
      return DosError::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EEXIST:
      return DosError::kAccessDenied;
    default:
      // What has no case of its own goes by direction: EIO on a read is a disk read error, ENOSPC
      // on a write or close a disk write error.
      return (operation == FileOperation::kOpenForReading || operation == FileOperation::kRead)
                 ? DosError::kDiskReadError
                 : DosError::kDiskWriteError;
  }
}

FileFailure FailureOf(int systemError, FileOperation operation, std::string_view path) {
  return FailureOf(systemError, operation, path,
                   systemError == ENAMETOOLONG ? "name too long" : std::string_view{});
}

FileFailure FailureOf(int systemError, FileOperation operation, std::string_view path,
                      std::string_view cause) {
  FileFailure failure{DosErrorFor(systemError, operation, path), std::string(path), systemError};
  // The cause is joined to the name itself, so a failure's name is not always a usable path.
  if (!cause.empty()) failure.name += ": " + std::string(cause);
  return failure;
}

}  // namespace platform
