#pragma once

#include <string_view>

namespace platform {

// Appends the bytes to the file, creating it when missing; false on any failure. Never waits
// for a reader: a pipe that cannot take the bytes at once loses them.
bool AppendToFile(std::string_view path, std::string_view bytes);

}  // namespace platform
