#pragma once

#include <string_view>

namespace app {

// True when the name is not empty and the file (found without regard to case) opens for
// reading and writing and closes again. The name says less than the test: a file that is there
// but read-only, unreadable or not a regular file counts as missing.
bool FileExists(std::string_view name);

}  // namespace app
