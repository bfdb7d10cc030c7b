#pragma once

#include <cstddef>
#include <memory>

namespace platform {

// One block for the batches that gathered writes go through, aligned to the processor's large
// page and marked for it where the system gives large pages on request (transparent huge pages
// in "madvise" mode). A run writes hundreds of megabytes through a few such batches: in small
// pages each one of them costs a fault when it is first filled and a TLB entry in every copy
// the kernel makes from it, both dear in a virtual machine.
class BatchMemory {
 public:
  explicit BatchMemory(std::size_t bytes);
  ~BatchMemory();
  BatchMemory(const BatchMemory&) = delete;
  BatchMemory& operator=(const BatchMemory&) = delete;

  void* Data() const { return block_.get(); }

  // A block of this size or less fills no more than one large page.
  static constexpr std::size_t kLargePageSize = std::size_t{2} << 20;

 private:
  struct Free {
    void operator()(void* block) const;
  };
  std::unique_ptr<void, Free> block_;
};

}  // namespace platform
