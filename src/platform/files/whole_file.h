#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Reads the file a buffer at a time, handing each piece on to `take` until the end, or until
// `take` says to stop: 0 when it was read, else why not, as a DOS error number.
int ReadFileInPieces(const std::string& path, const std::function<bool(std::string_view)>& take);

// Reads the whole file into bytes: 0 when it was read, else why not, as a DOS error number.
int ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace platform
