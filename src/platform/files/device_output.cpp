#include "platform/files/device_output.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/files/dos_errors.h"

namespace platform {

FileResult<HeldDescriptor> OpenDeviceForWriting(const TrustedName& place, std::string_view path) {
  // Without O_NONBLOCK, opening a pipe that nobody reads waits for ever, holding the folder's
  // turn and so every later run.
  HeldDescriptor device(place.Open(O_WRONLY | O_TRUNC | O_NOCTTY | O_NONBLOCK));
  if (!device.Valid()) {
    if (errno == ENXIO) {
      return FailureOf(EACCES, FileOperation::kCreate, path, "named pipe without a reader");
    }
    return FailureOf(errno, FileOperation::kCreate, path);
  }
  const int flags = fcntl(device.Get(), F_GETFL);
  if (flags < 0 || fcntl(device.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return FailureOf(errno, FileOperation::kCreate, path);
  }
  return device;
}

}  // namespace platform
