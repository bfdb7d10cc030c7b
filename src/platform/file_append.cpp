/*
 * Adds bytes at the end of a file in one open, write and close, where the close also runs after a
 * failed write and its own failure counts.
 */
#include "platform/file_append.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/write_all.h"

namespace platform {

bool AppendToFile(std::string_view path, std::string_view bytes) {
  const std::string name(path);
  const int descriptor = open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY, 0666);
  if (descriptor < 0) return false;
  const bool written = WriteAll(descriptor, bytes) == 0;
  return (close(descriptor) == 0) && written;
}

}  // namespace platform
