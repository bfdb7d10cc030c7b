#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "platform/files/batch_memory.h"
#include "platform/files/byte_sink.h"
#include "platform/files/write_behind.h"
#include "util/buffer_sizes.h"

namespace app {

// Gathers the pieces of the pages and hands them to the screen's output in large gathered
// writes, so that the output gets few writes whatever the size of the news file. Short pieces
// and pieces that change (a subject, a text line) are copied into a fixed buffer; long fixed
// pieces (the frame) are handed on where they are, without a copy. Given a write-behind, full
// batches are written on its thread while the next ones are gathered in the other buffers of a
// ring. A screen that cannot be written ends the run with its error.
class ScreenWriter {
 public:
  // Buffers in the ring with a write-behind. With two, the writing thread often sat idle
  // between a batch and the next one (each side waking the other up for every batch); with four
  // the layout runs a few batches ahead and the writing thread finds the next one waiting.
  static constexpr int kBatchesBehind = 4;

  // behind: where full batches are written meanwhile; without one each is written when full.
  explicit ScreenWriter(platform::ByteSink& out, platform::WriteBehind* behind = nullptr)
      : out_(out),
        behind_(behind),
        batchCount_(behind ? kBatchesBehind : 1),
        memory_(sizeof(Batch) * static_cast<std::size_t>(batchCount_)),
        batches_(static_cast<Batch*>(memory_.Data())) {
    std::uninitialized_default_construct_n(batches_, batchCount_);
  }
  ~ScreenWriter() { std::destroy_n(batches_, batchCount_); }
  ScreenWriter(const ScreenWriter&) = delete;
  ScreenWriter& operator=(const ScreenWriter&) = delete;

  // Bytes that may change after the call: they are copied.
  void Write(std::string_view bytes) {
    if (bytes.empty()) return;
    if (bytes.size() > kBufferSize) {
      Flush();
      out_.Write(bytes).OrEndRun();
      return;
    }
    std::copy(bytes.begin(), bytes.end(), Extend(bytes.size()));
  }

  // Several pieces that may change, copied one after the other with one look at the room for
  // all of them, which matters with a page's many short pieces. `pieces(put)` calls
  // `put(bytes)` for each piece, the same each time: it is called once to size them, once to copy.
  template <typename Pieces>
  void WriteEach(const Pieces& pieces) {
    std::size_t total = 0;
    pieces([&total](std::string_view bytes) { total += bytes.size(); });
    if (total == 0) return;
    if (total > kBufferSize) {
      pieces([this](std::string_view bytes) { Write(bytes); });
      return;
    }
    char* room = Extend(total);
    pieces([&room](std::string_view bytes) { room = std::copy(bytes.begin(), bytes.end(), room); });
  }

  // Bytes that stay in place for the whole run (a fixed text): long ones are not copied.
  void WriteFixed(std::string_view bytes) {
    if (bytes.size() < kCopyBelow) {
      Write(bytes);
      return;
    }
    if (Current().piecesUsed == kPieces) HandOver();
    Batch& batch = Current();
    batch.pieces[batch.piecesUsed++] = bytes;
  }

  // Hands on what is gathered; when this returns, every byte is written.
  void Flush() {
    HandOver();
    if (behind_ != nullptr) behind_->WaitFor(lastHanded_).OrEndRun();
  }

 private:
  static constexpr std::size_t kCopyBelow = 256;
  static constexpr std::size_t kBufferSize = util::kPageBufferSize;
  static constexpr std::size_t kPieces = util::kPagePieces;

  struct Batch {
    std::array<char, kBufferSize> buffer;  // left as it is until filled
    std::size_t used = 0;
    std::array<std::string_view, kPieces> pieces;
    std::size_t piecesUsed = 0;
    platform::WriteBehind::Ticket ticket = 0;  // while it is being written behind
  };
  // The ring fills one large page and no more (see BatchMemory).
  static_assert(util::kSmallBuffers ||
                sizeof(Batch) * kBatchesBehind <= platform::BatchMemory::kLargePageSize);

  Batch& Current() { return batches_[current_]; }

  // Room for count bytes (at most the buffer's size) at the end of the output.
  char* Extend(std::size_t count) {
    if (count > kBufferSize - Current().used || Current().piecesUsed == kPieces) HandOver();
    Batch& batch = Current();
    char* room = batch.buffer.data() + batch.used;
    batch.used += count;
    // Bytes that follow the last piece in the buffer lengthen it.
    if (batch.piecesUsed > 0) {
      std::string_view& last = batch.pieces[batch.piecesUsed - 1];
      if (last.data() + last.size() == room) {
        last = std::string_view(last.data(), last.size() + count);
        return room;
      }
    }
    batch.pieces[batch.piecesUsed++] = std::string_view(room, count);
    return room;
  }

  // Writes the batch gathered, or hands it to the write-behind and goes on in the next buffer of
  // the ring once that one's bytes are written.
  void HandOver() {
    Batch& batch = Current();
    if (batch.piecesUsed > 0) {
      const std::span pieces(batch.pieces.data(), batch.piecesUsed);
      if (behind_ == nullptr) {
        out_.WriteGathered(pieces).OrEndRun();
      } else {
        batch.ticket = lastHanded_ = behind_->Hand(out_, pieces);
        current_ = (current_ + 1) % batchCount_;
        behind_->WaitFor(Current().ticket).OrEndRun();
      }
    }
    Current().used = 0;
    Current().piecesUsed = 0;
  }

  platform::ByteSink& out_;
  platform::WriteBehind* behind_;
  int batchCount_;
  platform::BatchMemory memory_;
  Batch* batches_;  // in memory_; a ring with a write-behind: one gathered, the rest written
  int current_ = 0;
  platform::WriteBehind::Ticket lastHanded_ = 0;
};

}  // namespace app
