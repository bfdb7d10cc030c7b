#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/files/file_result.h"

namespace platform {

// Reads the file a buffer at a time, handing each piece on to `take` until the end, or until
// `take` says to stop.
FileStatus ReadFileInPieces(const std::string& path,
                            const std::function<bool(std::string_view)>& take);

// Reads the whole file into bytes.
FileResult<std::string> ReadWholeFile(const std::string& path);

}  // namespace platform
