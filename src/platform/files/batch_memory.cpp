#include "platform/files/batch_memory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace platform {

BatchMemory::BatchMemory(std::size_t bytes) {
  // Whole large pages, so that the block shares none with other memory of the run.
  const std::size_t rounded = (bytes + kLargePageSize - 1) / kLargePageSize * kLargePageSize;
  void* block = std::aligned_alloc(kLargePageSize, rounded);
  if (block == nullptr) throw std::bad_alloc();
  block_.reset(block);
  // Only advice: without large pages the block works in small ones.
  (void)madvise(block, rounded, MADV_HUGEPAGE);
}

BatchMemory::~BatchMemory() = default;

void BatchMemory::Free::operator()(void* block) const {
  std::free(block);
}

}  // namespace platform
