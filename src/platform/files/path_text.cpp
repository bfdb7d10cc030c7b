/*
 * Splits the folder from a path by its last slash and checks that folder on disk.
 */
#include "platform/files/path_text.h"

#include <sys/stat.h>

namespace platform {

std::string DirectoryOf(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

bool FolderOfNameExists(std::string_view path) {
  struct stat info {};
  // stat follows links, so a link to a folder counts as one.
  return stat(DirectoryOf(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace platform
