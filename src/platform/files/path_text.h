#pragma once

#include <string>
#include <string_view>

namespace platform {

// The folder part of a path: "." for a bare name, "/" for a name in the root.
std::string DirectoryOf(std::string_view path);

// True when the folder that a file name names (the current one when it names none) exists.
bool FolderOfNameExists(std::string_view path);

}  // namespace platform
