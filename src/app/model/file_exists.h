#pragma once

#include <string_view>

namespace app {

// True when the name is not empty and the file (found without regard to case) opens for
// reading and writing; a read-only or missing file counts as missing.
bool FileExists(std::string_view name);

}  // namespace app
