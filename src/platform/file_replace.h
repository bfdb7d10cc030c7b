#pragma once

#include <memory>
#include <string>

#include "platform/byte_sink.h"

namespace platform {

// Writes a file whole: into a temporary file in the same folder, renamed over the old file by
// Close, so that a failure or an interrupt leaves the old file as it was. A name that is not a
// regular file (a device, a pipe) is written directly. A symbolic link stays a link.
std::unique_ptr<ByteSink> ReplaceFile(std::string path);

// The standard output stream, byte for byte.
std::unique_ptr<ByteSink> StandardOutputBytes();

}  // namespace platform
