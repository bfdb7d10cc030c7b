#include "platform/files/write_behind.h"

#include "platform/signals/quiet_thread.h"

namespace platform {

WriteBehind::WriteBehind() {
  try {
    writer_ = StartQuietThread([this](std::stop_token stop) { WriteBatches(stop); });
  } catch (...) {
    // No thread to be had: Hand writes each batch itself.
  }
}

WriteBehind::Ticket WriteBehind::Hand(ByteSink& sink, std::span<const std::string_view> pieces) {
  std::unique_lock lock(mutex_);
  const Ticket ticket = ++handed_;
  if (!writer_.joinable()) {
    Write({&sink, pieces}, lock);
    return ticket;
  }
  waiting_.push_back({&sink, pieces});
  changed_.notify_all();
  return ticket;
}

FileStatus WriteBehind::WaitFor(Ticket ticket) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return written_ >= ticket; });
  if (failure_) return *failure_;
  return {};
}

void WriteBehind::WriteBatches(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  // The wait answers whether there is a batch, stopped or not: a stop drops what is waiting.
  while (changed_.wait(lock, stop, [&] { return !waiting_.empty(); }) && !stop.stop_requested()) {
    const Batch batch = waiting_.front();
    waiting_.pop_front();
    Write(batch, lock);
  }
}

void WriteBehind::Write(const Batch& batch, std::unique_lock<std::mutex>& lock) {
  if (!failure_) {
    lock.unlock();
    FileStatus written = batch.sink->WriteGathered(batch.pieces);
    lock.lock();
    if (!written.Ok()) failure_ = written.Failure();
  }
  ++written_;
  changed_.notify_all();
}

}  // namespace platform
