/*
 * Writes buffers out completely by looping over write and writev. Both functions pass a failed
 * call to MayRetry, which decides between another try and giving up. Progress is kept by shrinking
 * what remains, so a retry never repeats bytes already written.
 */
#include "platform/files/write_all.h"

#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>

namespace platform {
namespace {

// True when the write may be tried again: it was interrupted, or a non-blocking descriptor was
// full and has room now.
bool MayRetry(int descriptor, int error) {
  if (error == EINTR) return true;
  if (error != EAGAIN && error != EWOULDBLOCK) return false;
  pollfd output{descriptor, POLLOUT, 0};
  // The wait has no time limit. An interrupted poll also counts as a retry, since the next write
  // reports whether there is room.
  return poll(&output, 1, -1) >= 0 || errno == EINTR;
}

}  // namespace

int WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      // Saved first because the poll in MayRetry may overwrite errno.
      const int error = errno;
      if (MayRetry(descriptor, error)) continue;
      return error;
    }
    if (written == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int WriteAllGathered(int descriptor, std::span<const std::string_view> pieces) {
  std::array<iovec, IOV_MAX> vectors;
  while (!pieces.empty()) {
    // writev refuses more than IOV_MAX pieces, so longer lists go out in batches.
    const std::size_t count = std::min(pieces.size(), vectors.size());
    for (std::size_t i = 0; i < count; ++i) {
      vectors[i] = {const_cast<char*>(pieces[i].data()), pieces[i].size()};
    }
    std::size_t first = 0;
    while (first < count) {
      const ssize_t written =
          writev(descriptor, vectors.data() + first, static_cast<int>(count - first));
      if (written < 0) {
        const int error = errno;
        if (MayRetry(descriptor, error)) continue;
        return error;
      }
      // Skips the finished pieces, then trims the one cut short: with pieces of 5, 0 and 10 bytes
      // and 8 written, the third goes on at offset 3 with 7 left. Empty pieces are skipped even
      // when nothing was written.
      auto left = static_cast<std::size_t>(written);
      while (first < count && left >= vectors[first].iov_len) left -= vectors[first++].iov_len;
      if (first < count) {
        if (written == 0) return EIO;
        vectors[first].iov_base = static_cast<char*>(vectors[first].iov_base) + left;
        vectors[first].iov_len -= left;
      }
    }
    pieces = pieces.subspan(count);
  }
  return 0;
}

}  // namespace platform
