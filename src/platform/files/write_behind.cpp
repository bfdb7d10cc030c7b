/*
 * Passes batches from a calling thread to one writing thread through a queue under a single mutex.
 * Hand numbers each batch, WriteBatches takes them in that order, and Write raises the done count
 * that WaitFor compares with a ticket.
 */
#include "platform/files/write_behind.h"

#include "platform/signals/quiet_thread.h"

namespace platform {

WriteBehind::WriteBehind() {
  try {
    writer_ = StartQuietThread([this] { WriteBatches(); });
  } catch (...) {
    // No thread to be had: Hand writes each batch itself.
  }
}

WriteBehind::~WriteBehind() {
  if (!writer_.joinable()) return;
  {
    // Set under the lock, so that the writer cannot miss it between its check and its wait.
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  handedOver_.notify_one();
  writer_.join();
}

WriteBehind::Ticket WriteBehind::Hand(ByteSink& sink, std::span<const std::string_view> pieces) {
  sink.Account(pieces);  // here, so that the writing thread has only the writing to do
  std::unique_lock lock(mutex_);
  // Tickets start at 1, so waiting for 0 returns at once.
  const Ticket ticket = ++handed_;
  if (!writer_.joinable()) {
    Write({&sink, pieces}, lock);
    return ticket;
  }
  waiting_.push_back({&sink, pieces});
  lock.unlock();
  handedOver_.notify_one();
  return ticket;
}

FileStatus WriteBehind::WaitFor(Ticket ticket) {
  std::unique_lock lock(mutex_);
  written_.wait(lock, [&] { return done_ >= ticket; });
  if (failure_) return *failure_;
  return {};
}

void WriteBehind::WriteBatches() {
  std::unique_lock lock(mutex_);
  for (;;) {
    handedOver_.wait(lock, [&] { return ending_ || !waiting_.empty(); });
    if (ending_) return;  // what still waits is dropped
    const Batch batch = waiting_.front();
    waiting_.pop_front();
    Write(batch, lock);
  }
}

void WriteBehind::Write(const Batch& batch, std::unique_lock<std::mutex>& lock) {
  if (!failure_) {
    lock.unlock();
    FileStatus written = batch.sink->WriteAccounted(batch.pieces);
    lock.lock();
    if (!written.Ok()) failure_ = written.Failure();
  }
  // Counted even when passed over after a failure, or WaitFor would never return for that batch.
  ++done_;
  lock.unlock();
  written_.notify_all();
  lock.lock();
}

}  // namespace platform
