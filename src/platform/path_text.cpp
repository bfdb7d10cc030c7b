/*
 * Cuts a path before its last slash: "a/b" gives "a", "/b" gives "/", "b" gives ".".
 */
#include "platform/path_text.h"

namespace platform {

std::string DirectoryOf(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

}  // namespace platform
