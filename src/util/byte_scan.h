#pragma once

#include <cstdint>
#include <cstring>

// Finding the first byte of a kind in a long run of bytes, sixteen bytes at a time (the
// compiler's vector extension, plain SSE2 on x86-64): lines of text are most of what the
// program reads, and most of their bytes are ordinary.
namespace util {

using ByteBlock = unsigned char __attribute__((vector_size(16)));

// The first byte in [from, to) that `isStop` takes, or `to`. `blockStops` answers the same for
// sixteen bytes at once: a block with a nonzero lane for each byte that `isStop` takes.
template <typename BlockTest, typename ByteTest>
const char* FindFirstStop(const char* from, const char* to, BlockTest blockStops, ByteTest isStop) {
  constexpr std::size_t kBlock = sizeof(ByteBlock);
  while (static_cast<std::size_t>(to - from) >= kBlock) {
    ByteBlock bytes;
    std::memcpy(&bytes, from, kBlock);
    const auto hits = blockStops(bytes);
    static_assert(sizeof(hits) == kBlock);
    std::uint64_t halves[2];
    std::memcpy(halves, &hits, kBlock);
    if ((halves[0] | halves[1]) != 0) break;
    from += kBlock;
  }
  while (from < to && !isStop(static_cast<unsigned char>(*from))) ++from;
  return from;
}

}  // namespace util
