/*
 * Turns fuzz input into files that code can open, through a memory descriptor's path or by name in
 * a temporary current directory. Each class holds a descriptor from constructor to destructor, so
 * the path or the changed directory lasts only as long as its object. The whole-file helpers
 * resolve relative names against the current directory, so a PrivateFolderScope has to exist
 * first. Failed setup, writes and opens abort.
 */
#include "fuzz_machine.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

MemoryFile::MemoryFile(const std::uint8_t* data, std::size_t size)
    : descriptor_(memfd_create("fuzz-input", 0)) {
  if (descriptor_ < 0) std::abort();
  std::size_t done = 0;
  // A write may take fewer bytes than asked, so the next one continues at done; empty input leaves
  // an empty file.
  while (done < size) {
    const ssize_t written = write(descriptor_, data + done, size - done);
    if (written <= 0) std::abort();
    done += static_cast<std::size_t>(written);
  }
  path_ = "/proc/self/fd/" + std::to_string(descriptor_);
}

MemoryFile::~MemoryFile() {
  close(descriptor_);
}

namespace {
// Fixed storage: the folder removed at exit. In memory (tmpfs) where there is one: a disk
// would make every input wait for its file's creation and renaming.
char privateFolder[] = "/dev/shm/tidewell-fuzz-XXXXXX";

void RemovePrivateFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(privateFolder, ignored);
}
}  // namespace

PrivateFolderScope::PrivateFolderScope() : previous_(open(".", O_RDONLY | O_DIRECTORY)) {
  static const bool made = [] {
    if (mkdtemp(privateFolder) == nullptr) {
      // This shorter path fits because the array was sized by the /dev/shm text.
      std::strcpy(privateFolder, "/tmp/tidewell-fuzz-XXXXXX");  // no /dev/shm here
      if (mkdtemp(privateFolder) == nullptr) std::abort();
    }
    std::atexit(RemovePrivateFolder);
    return true;
  }();
  if (!made || previous_ < 0 || chdir(privateFolder) != 0) std::abort();
}

PrivateFolderScope::~PrivateFolderScope() {
  if (fchdir(previous_) != 0) std::abort();
  close(previous_);
}

void WriteWholeFile(const std::string& name, std::string_view bytes) {
  std::ofstream file(name, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file.flush()) std::abort();
}

std::string ReadWholeFile(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  if (!file) std::abort();
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
