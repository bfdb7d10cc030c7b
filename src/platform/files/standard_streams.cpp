#include "platform/files/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <initializer_list>

namespace platform {

void KeepStandardStreamsApart() {
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(stream, F_GETFD) != -1) continue;
    // Opened read-only: it takes the lowest free number, the closed stream's.
    const int held = open("/dev/null", O_RDONLY | O_NOCTTY);
    if (held >= 0 && held != stream) close(held);
  }
}

}  // namespace platform
