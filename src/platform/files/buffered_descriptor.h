#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/files/file_result.h"

namespace platform {

// Collects bytes and writes them to a descriptor in large pieces; a failed write answers with
// its DOS error and the name.
class BufferedDescriptor {
 public:
  BufferedDescriptor(int descriptor, std::string name);

  FileStatus Write(std::string_view bytes);
  FileStatus WriteGathered(std::span<const std::string_view> pieces);
  FileStatus Flush();

  int Descriptor() const { return descriptor_; }
  const std::string& Name() const { return name_; }

 private:
  FileStatus Send(std::string_view bytes);

  int descriptor_;
  std::string name_;
  std::string buffer_;
};

}  // namespace platform
