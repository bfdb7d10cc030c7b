#pragma once

#include <string>
#include <string_view>

namespace platform {

// The current directory (empty when it cannot be told), and making a directory current again.
std::string CurrentDirectory();
bool ChangeDirectory(std::string_view path);

}  // namespace platform
