#pragma once

#include <thread>

namespace platform {

// Closes a descriptor on a thread of its own, joined when this ends. Closing the last
// descriptor of a file that has lost its name frees its blocks, which on a large file takes as
// long as writing it; the program goes on meanwhile.
class BackgroundClose {
 public:
  explicit BackgroundClose(int descriptor);
  ~BackgroundClose() = default;  // joins
  BackgroundClose(const BackgroundClose&) = delete;
  BackgroundClose& operator=(const BackgroundClose&) = delete;

 private:
  std::jthread closer_;
};

}  // namespace platform
