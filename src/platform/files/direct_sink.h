#pragma once

#include <string>

#include "platform/files/buffered_descriptor.h"
#include "platform/files/byte_sink.h"

namespace platform {

// A descriptor written as it is: a device, a pipe or one of the program's own streams.
class DirectSink : public ByteSink {
 public:
  // closeAtEnd: the descriptor was opened for this output and is closed with it.
  DirectSink(int descriptor, std::string name, bool closeAtEnd);
  ~DirectSink() override;
  FileStatus Write(std::string_view bytes) override { return out_.Write(bytes); }
  FileStatus WriteGathered(std::span<const std::string_view> pieces) override {
    return out_.WriteGathered(pieces);
  }
  FileStatus Flush() override { return out_.Flush(); }
  FileStatus Close() override;

 private:
  BufferedDescriptor out_;
  bool closeAtEnd_;
  bool closed_ = false;
};

}  // namespace platform
