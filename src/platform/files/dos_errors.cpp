#include "platform/files/dos_errors.h"

#include <cerrno>
#include <string>

#include "platform/files/path_text.h"
#include "platform/files/run_error.h"

namespace platform {
int DosErrorFor(int systemError, FileOperation operation, std::string_view path) {
  switch (systemError) {
    case ENOENT:
      if (operation == FileOperation::kOpenForReading && FolderOfNameExists(path)) {
        return kFileNotFound;
      }
      return kPathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EEXIST:
      return kAccessDenied;
    default:
      return (operation == FileOperation::kOpenForReading || operation == FileOperation::kRead)
                 ? kDiskReadError
                 : kDiskWriteError;
  }
}

void FailFileOperation(int systemError, FileOperation operation, std::string_view path) {
  FailFileOperation(systemError, operation, path,
                    systemError == ENAMETOOLONG ? "name too long" : std::string_view{});
}

void FailFileOperation(int systemError, FileOperation operation, std::string_view path,
                       std::string_view cause) {
  const int code = DosErrorFor(systemError, operation, path);
  if (cause.empty()) throw RunError(code, path);
  throw RunError(code, std::string(path) + ": " + std::string(cause));
}

}  // namespace platform
