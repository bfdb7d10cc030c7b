#pragma once

#include <cstddef>

// The sizes of the fixed buffers that files and pages pass through. A build with
// TIDEWELL_SMALL_BUFFERS defined (the fuzz build) makes them tiny, so that a few bytes of input
// already refill the text reader mid-line, fill the page writer and write past its buffer.
namespace util {

#ifdef TIDEWELL_SMALL_BUFFERS
inline constexpr bool kSmallBuffers = true;
#else
inline constexpr bool kSmallBuffers = false;
#endif

// A text file is read, and a written file collected, this many bytes at a time. The small size
// is odd so that line ends fall on every position of the reader's sixteen-byte search blocks.
inline constexpr std::size_t kFileBufferSize = kSmallBuffers ? 37 : 64 * 1024;

// CHECK holds a line of the news file whole up to this many bytes (and decides whether a longer
// one is UTF-8 from this many); the small size makes the fuzz build's lines long from 50 bytes.
inline constexpr std::size_t kHeldLineSize = kSmallBuffers ? 50 : 64 * 1024;

// The page writer copies short pieces into a buffer of this size and hands on at most this
// many pieces in one gathered write; four such buffers with their pieces fit one 2 MiB large
// page. The small buffer is shorter than a text line can be.
inline constexpr std::size_t kPageBufferSize = kSmallBuffers ? 100 : 480 * 1024;
inline constexpr std::size_t kPagePieces = kSmallBuffers ? 4 : 1024;

}  // namespace util
