/*
 * Reads and sets the working directory, which the whole process shares.
 */
#include "platform/files/current_directory.h"

#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/files/dos_errors.h"

namespace platform {

std::string CurrentDirectory() {
  char path[PATH_MAX];
  if (getcwd(path, sizeof path) == nullptr) return {};
  return path;
}

FileStatus ChangeDirectory(std::string_view path) {
  // chdir needs a terminating zero, which a string_view does not promise.
  const std::string name(path);
  if (chdir(name.c_str()) != 0) return FailureOf(errno, FileOperation::kOpenForReading, path);
  return {};
}

}  // namespace platform
