#pragma once

#include <string_view>

#include "platform/files/file_result.h"
#include "platform/files/held_descriptor.h"
#include "platform/files/trusted_path.h"

namespace platform {

// Opens what is there under a name that is not a regular file (a device, a named pipe) to be
// written directly. A named pipe without a reader is refused at once (access denied), never
// waited for; one with a reader is then written as usual, waiting for a slow reader.
FileResult<HeldDescriptor> OpenDeviceForWriting(const TrustedName& place, std::string_view path);

}  // namespace platform
