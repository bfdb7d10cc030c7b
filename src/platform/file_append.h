#pragma once

#include <string_view>

namespace platform {

// Appends the bytes to the file, creating it when missing; false on any failure.
bool AppendToFile(std::string_view path, std::string_view bytes);

}  // namespace platform
