#pragma once

#include <string>
#include <string_view>

#include "platform/files/file_result.h"

namespace platform {

// The current directory (empty when it cannot be told), and making a directory current again.
std::string CurrentDirectory();
FileStatus ChangeDirectory(std::string_view path);

}  // namespace platform
