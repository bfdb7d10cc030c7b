/*
 * Moves content between open files by explicit offsets, so no descriptor's file position is used
 * or changed. The copying and writing loops carry on after short transfers and report an errno
 * value, with 0 for success. A running checksum lets content be compared with what the file gives
 * back. Room past a file's end can be reserved before writing and handed back if the content never
 * comes.
 */
#include "platform/files/in_place_copy.h"

#include <fcntl.h>
#include <linux/falloc.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>
#if defined(__x86_64__)
// The library picks the widest vector unit of the processor it runs on (AVX2, AVX-512).
#include <xxh_x86dispatch.h>
#endif

#include <algorithm>
#include <cerrno>
#include <new>
#include <vector>

#include "util/buffer_sizes.h"

namespace platform {
namespace {

constexpr std::size_t kCopyBufferSize = util::kFileBufferSize;

// Reads as much of the range as there is, stopping early only at the end of the file.
ssize_t ReadAt(int file, char* buffer, std::size_t wanted, off_t at) {
  for (;;) {
    const ssize_t got = pread(file, buffer, wanted, at);
    if (got >= 0 || errno != EINTR) return got;
  }
}

}  // namespace

ContentChecksum::ContentChecksum() : state_(XXH3_createState()) {
  if (!state_) throw std::bad_alloc();
  XXH3_64bits_reset(state_.get());
}

ContentChecksum::~ContentChecksum() = default;
ContentChecksum::ContentChecksum(ContentChecksum&&) noexcept = default;
ContentChecksum& ContentChecksum::operator=(ContentChecksum&&) noexcept = default;

void ContentChecksum::StateFree::operator()(XXH3_state_s* state) const {
  XXH3_freeState(state);
}

void ContentChecksum::Add(std::string_view bytes) {
  XXH3_64bits_update(state_.get(), bytes.data(), bytes.size());
}

std::uint64_t ContentChecksum::Value() const {
  return XXH3_64bits_digest(state_.get());
}

// Reads to the real end of the file rather than stopping at the expected size, so extra bytes
// after correct content also give EIO.
int VerifyReadBack(int descriptor, off_t size, std::uint64_t checksum) {
  std::vector<char> buffer(kCopyBufferSize);
  ContentChecksum read;
  off_t at = 0;
  for (;;) {
    const ssize_t got = ReadAt(descriptor, buffer.data(), buffer.size(), at);
    if (got < 0) return errno;
    if (got == 0) break;
    read.Add(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    at += got;
  }
  return at == size && read.Value() == checksum ? 0 : EIO;
}

int WriteAt(int file, std::string_view bytes, off_t at) {
  while (!bytes.empty()) {
    const ssize_t written = pwrite(file, bytes.data(), bytes.size(), at);
    if (written < 0 && errno == EINTR) continue;
    // A write that takes nothing sets no errno and would repeat forever, so it counts as EIO.
    if (written <= 0) return written < 0 ? errno : EIO;
    bytes.remove_prefix(static_cast<std::size_t>(written));
    at += written;
  }
  return 0;
}

int CopyRange(int fromFile, int toFile, off_t from, off_t to) {
  std::vector<char> buffer(kCopyBufferSize);
  for (off_t at = from; at < to;) {
    const auto wanted = static_cast<std::size_t>(std::min<off_t>(to - at, kCopyBufferSize));
    const ssize_t got = ReadAt(fromFile, buffer.data(), wanted, at);
    // The source ending before the range does is an error, not a short copy.
    if (got <= 0) return got < 0 ? errno : EIO;
    if (const int error =
            WriteAt(toFile, std::string_view(buffer.data(), static_cast<std::size_t>(got)), at);
        error != 0) {
      return error;
    }
    at += got;
  }
  return 0;
}

int ReservedRoom::Take(int file, off_t end) {
  struct stat before {};
  if (fstat(file, &before) != 0) return errno;
  if (end <= before.st_size) return 0;
  // Recorded before the reservation, because GiveBack needs these values to undo one that fails
  // part way. With a size of 1000 and an end of 5000, 4000 bytes are reserved from offset 1000.
  file_ = file;
  size_ = before.st_size;
  end_ = end;
  blocks_ = before.st_blocks;
  times_[0] = before.st_atim;
  times_[1] = before.st_mtim;
  if (fallocate(file, FALLOC_FL_KEEP_SIZE, size_, end_ - size_) == 0) return 0;
  // Saved first, since the calls in GiveBack can overwrite errno.
  const int error = errno;
  GiveBack();
  return error;
}

// Discards whatever lies between the old size and the end, so it must not run once content there
// is to be kept.
void ReservedRoom::GiveBack() {
  if (file_ < 0) return;
  const int file = file_;
  // Cleared up front, so a second call does nothing.
  file_ = -1;
  (void)fallocate(file, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, size_, end_ - size_);
  struct stat after {};
  // No more blocks than before means the punch was enough, and the file's times need no repair.
  if (fstat(file, &after) != 0 || after.st_blocks <= blocks_) return;
  // Setting the size a file already has drops the blocks kept past its end.
  if (ftruncate(file, size_) == 0) (void)futimens(file, times_);
}

}  // namespace platform
