#pragma once

#include <string_view>

#include "platform/files/file_result.h"

namespace platform {

// Appends the bytes to the file, creating it when missing. Never waits for a reader: a pipe
// that cannot take the bytes at once loses them, which is a failed write.
FileStatus AppendToFile(std::string_view path, std::string_view bytes);

}  // namespace platform
