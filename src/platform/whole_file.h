#pragma once

#include <string>

namespace platform {

// Reads the whole file into bytes: 0 when it was read, else why not, as a DOS error number.
int ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace platform
