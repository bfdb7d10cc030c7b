#include "platform/files/current_directory.h"

#include <unistd.h>

#include <climits>

namespace platform {

std::string CurrentDirectory() {
  char path[PATH_MAX];
  if (getcwd(path, sizeof path) == nullptr) return {};
  return path;
}

bool ChangeDirectory(std::string_view path) {
  const std::string name(path);
  return chdir(name.c_str()) == 0;
}

}  // namespace platform
