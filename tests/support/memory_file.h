#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace testkit {

// The bytes as a file that can be opened by name: a memory file under /proc/self/fd.
class MemoryFile {
 public:
  MemoryFile(const std::uint8_t* data, std::size_t size);
  ~MemoryFile();
  const std::string& Path() const { return path_; }

 private:
  int descriptor_;
  std::string path_;
};

}  // namespace testkit
