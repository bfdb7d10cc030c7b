/*
 * Copies a byte buffer into an anonymous memory file and names it by descriptor number, so the
 * path works only while the object lives.
 */
#include "memory_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

namespace testkit {

MemoryFile::MemoryFile(const std::uint8_t* data, std::size_t size)
    : descriptor_(memfd_create("fuzz-input", 0)) {
  if (descriptor_ < 0) std::abort();
  std::size_t done = 0;
  while (done < size) {
    // write may take fewer bytes than asked.
    const ssize_t written = write(descriptor_, data + done, size - done);
    if (written <= 0) std::abort();
    done += static_cast<std::size_t>(written);
  }
  path_ = "/proc/self/fd/" + std::to_string(descriptor_);
}

MemoryFile::~MemoryFile() {
  close(descriptor_);
}

}  // namespace testkit
