#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <thread>

#include "platform/files/byte_sink.h"
#include "platform/files/file_result.h"

namespace platform {

// Writes batches of pieces to their sinks on a thread of its own, in the order they were handed
// over, while the caller makes the next ones. Once a write fails, nothing handed over after it
// is written, so the failure is the one that writing each batch in turn would have met. Where
// no thread can be had, each batch is written as it is handed over.
class WriteBehind {
 public:
  using Ticket = std::uint64_t;  // the batches' order; 0 stands for none

  WriteBehind();
  // Batches not begun are dropped; the one being written is waited for.
  ~WriteBehind();
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;

  // Hands over a batch, which the sink accounts for here (ByteSink::Account) and writes on the
  // thread. Its pieces, the bytes they point to and the sink are left alone by the caller until
  // WaitFor(ticket) returns.
  Ticket Hand(ByteSink& sink, std::span<const std::string_view> pieces);
  // Waits until the batch with this ticket and every one before it are done with (after a
  // failure they are passed over at once): the first failure so far, if any.
  FileStatus WaitFor(Ticket ticket);

 private:
  struct Batch {
    ByteSink* sink;
    std::span<const std::string_view> pieces;
  };

  void WriteBatches();
  // Writes one batch unless one before it failed; the lock is held on entry and on return.
  void Write(const Batch& batch, std::unique_lock<std::mutex>& lock);

  // Each side is woken only after the lock is let go, so that it does not wake to wait for it.
  std::mutex mutex_;
  std::condition_variable handedOver_;  // the writer waits for a batch, or for the end
  std::condition_variable written_;     // the caller waits for its batch
  std::deque<Batch> waiting_;
  Ticket handed_ = 0;
  Ticket done_ = 0;
  bool ending_ = false;
  std::optional<FileFailure> failure_;
  std::jthread writer_;  // declared last: started once all it uses is there
};

}  // namespace platform
