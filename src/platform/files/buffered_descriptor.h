#pragma once

#include <span>
#include <string>
#include <string_view>

namespace platform {

// Collects bytes and writes them to a descriptor in large pieces; a failed write ends the
// program with the disk write error of the name.
class BufferedDescriptor {
 public:
  BufferedDescriptor(int descriptor, std::string name);

  void Write(std::string_view bytes);
  void WriteGathered(std::span<const std::string_view> pieces);
  void Flush();

  int Descriptor() const { return descriptor_; }
  const std::string& Name() const { return name_; }

 private:
  void Send(std::string_view bytes);

  int descriptor_;
  std::string name_;
  std::string buffer_;
};

}  // namespace platform
