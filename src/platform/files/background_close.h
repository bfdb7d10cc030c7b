#pragma once

#include <initializer_list>
#include <thread>
#include <vector>

namespace platform {

// Closes descriptors, in order, on a thread of its own, joined when this ends. Closing the last
// descriptor of a file that has lost its name frees its blocks, which on a large file takes as
// long as writing it; the program goes on meanwhile. Negative descriptors are passed over.
class BackgroundClose {
 public:
  explicit BackgroundClose(std::initializer_list<int> descriptors);
  ~BackgroundClose() = default;  // joins
  BackgroundClose(const BackgroundClose&) = delete;
  BackgroundClose& operator=(const BackgroundClose&) = delete;

 private:
  std::jthread closer_;
};

}  // namespace platform
