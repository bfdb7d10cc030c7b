#include "platform/files/write_back_starter.h"

#include <utility>

#include "platform/signals/quiet_thread.h"

namespace platform {

WriteBackStarter::WriteBackStarter(std::function<void()> start) : start_(std::move(start)) {
  try {
    starter_ = StartQuietThread([this](const std::stop_token& stop) { CarryOut(stop); });
  } catch (...) {
    // No thread to be had: Request carries out each request itself.
  }
}

WriteBackStarter::~WriteBackStarter() {
  if (!starter_.joinable()) return;
  {
    // Under the lock, so that the stop cannot come between the thread's look and its wait.
    const std::lock_guard lock(mutex_);
    starter_.request_stop();
  }
  starter_.join();
}

void WriteBackStarter::Request() {
  if (!starter_.joinable()) {
    start_();
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    waiting_ = true;
  }
  requested_.notify_one();
}

void WriteBackStarter::CarryOut(const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  while (requested_.wait(lock, stop, [this] { return waiting_; })) {
    waiting_ = false;
    lock.unlock();
    start_();
    lock.lock();
  }
}

}  // namespace platform
