#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

namespace platform {

// Carries out a request to start writing a file's bytes to the disk on a thread of its own, so
// that the thread that writes the file goes on meanwhile: on ext4 that start is where a new
// file's blocks are found, a tenth of the time its writing takes. Requests that come while one
// is carried out are taken together after it. Where no thread can be had, each request is
// carried out at once.
class WriteBackStarter {
 public:
  // start: what a request does; it runs on the starter's thread, one call at a time.
  explicit WriteBackStarter(std::function<void()> start);
  // Waits for the request being carried out, and for one that waits.
  ~WriteBackStarter();
  WriteBackStarter(const WriteBackStarter&) = delete;
  WriteBackStarter& operator=(const WriteBackStarter&) = delete;

  void Request();

 private:
  void CarryOut(const std::stop_token& stop);

  std::function<void()> start_;
  std::mutex mutex_;
  std::condition_variable_any requested_;
  bool waiting_ = false;  // a request that has not begun
  std::jthread starter_;  // declared last: started once all it uses is there
};

}  // namespace platform
