/*
 * Answers questions about a name before it is used: what stands there, whether it can be read or
 * written, and whether it has changed. Most checks resolve the name through the trusted path rules
 * first, so a refused link counts as a failure too. The answers hold only for the moment of
 * asking; a later open can still fail.
 */
#include "platform/files/file_checks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files/dos_errors.h"
#include "platform/files/path_text.h"
#include "platform/files/run_error.h"
#include "platform/files/trusted_path.h"

namespace platform {

FileResult<WriteTarget> LookAtWriteTarget(std::string_view path, bool followLinks) {
  const std::string name(path);
  struct stat info {};
  if (!followLinks) {
    // A link looked at itself is neither folder nor regular file, so both flags stay false.
    if (lstat(name.c_str(), &info) != 0) return FailureOf(errno, FileOperation::kCreate, name);
    return WriteTarget{.isFolder = S_ISDIR(info.st_mode),
                       .isRegular = S_ISREG(info.st_mode),
                       .writable = access(name.c_str(), W_OK) == 0};
  }
  FileResult<TrustedName> place = ResolveTrusted(name, FileOperation::kCreate);
  if (!place.Ok()) return place.Failure();
  // Resolving succeeds for a name that is not there yet, so its absence is made a failure here.
  if (!place.Value().Exists()) return FailureOf(ENOENT, FileOperation::kCreate, name);
  info = place.Value().Info();
  return WriteTarget{.isFolder = S_ISDIR(info.st_mode),
                     .isRegular = S_ISREG(info.st_mode),
                     .writable = access(place.Value().ReachingName().c_str(), W_OK) == 0};
}

bool FolderTakesNewFiles(std::string_view path) {
  // Making an entry needs both write and search permission on the folder.
  return access(DirectoryOf(path).c_str(), W_OK | X_OK) == 0;
}

bool OpensForReadingAndWriting(std::string_view path) {
  if (path.empty()) return false;
  return CheckReadingAndWriting(path).Ok();
}

bool OpensForReading(std::string_view path) {
  if (path.empty()) return false;
  FileResult<HeldDescriptor> opened =
      OpenTrusted(path, O_RDONLY | O_NONBLOCK | O_NOCTTY, FileOperation::kOpenForReading);
  if (!opened.Ok()) return false;
  struct stat info {};
  return !(fstat(opened.Value().Get(), &info) == 0 && S_ISDIR(info.st_mode));
}

FileStatus CheckReadingAndWriting(std::string_view path) {
  const std::string name(path);
  FileResult<TrustedName> place = ResolveTrusted(name, FileOperation::kOpenForReading);
  if (!place.Ok()) return place.Failure();
  // Only a regular file is a file of settings: a pipe or a device is never opened (a pipe
  // without a writer would hold the run).
  if (place.Value().Exists() && !S_ISREG(place.Value().Info().st_mode)) {
    return FileFailure{DosError::kAccessDenied, name};
  }
  // Opened for reading only and asked whether it may be written: an open for writing is itself
  // a write to those who watch the file, and on an overlay it copies the file up.
  const int descriptor = place.Value().Open(O_RDONLY | O_NONBLOCK | O_NOCTTY);
  if (descriptor < 0) return FailureOf(errno, FileOperation::kOpenForReading, path);
  const bool writable =
      faccessat(AT_FDCWD, place.Value().ReachingName().c_str(), W_OK, AT_EACCESS) == 0;
  // Kept at once, because close may overwrite errno.
  const int refusal = errno;
  if (close(descriptor) != 0) return FailureOf(errno, FileOperation::kClose, path);
  if (!writable) return FailureOf(refusal, FileOperation::kOpenForReading, path);
  return {};
}

bool IsThereButNotARegularFile(std::string_view path) {
  const FileResult<TrustedName> place = ResolveTrusted(path, FileOperation::kOpenForReading);
  // A name that cannot be resolved gives false, the same as one with nothing there.
  return place.Ok() && place.Value().Exists() && !S_ISREG(place.Value().Info().st_mode);
}

// Stamps are meant for comparing only. Device 8, inode 41, 500 bytes, modified at 90 s and 5 ns,
// changed at 91 s and 7 ns give "8:41:500:90.5:91.7"; the nanoseconds are not padded, so ".5" is
// no half second. The change time also catches a rewrite whose modification time was set back.
std::string ChangeStamp(std::string_view path) {
  struct stat info {};
  if (stat(std::string(path).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + ":" +
         std::to_string(info.st_size) + ":" + std::to_string(info.st_mtim.tv_sec) + "." +
         std::to_string(info.st_mtim.tv_nsec) + ":" + std::to_string(info.st_ctim.tv_sec) + "." +
         std::to_string(info.st_ctim.tv_nsec);
}

}  // namespace platform
