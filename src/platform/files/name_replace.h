#pragma once

#include <memory>
#include <string>

#include "platform/files/byte_sink.h"
#include "platform/files/file_result.h"

namespace platform {

enum class LeftoverSweep;

// A new file put under the name: streamed into a temporary file beside it, then renamed over
// the name at Close, so that a reader never sees part of it, memory stays flat whatever its
// size, and a symbolic link of that name is itself replaced, never followed. The folder is
// found under the rule for links (trusted_path.h) and the file made and renamed through it. A
// new file's mode follows the umask. Given up before Close, nothing is left behind.
FileResult<std::unique_ptr<ByteSink>> ReplaceUnderName(const std::string& path,
                                                       LeftoverSweep sweep);

}  // namespace platform
