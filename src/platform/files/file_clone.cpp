#include "platform/files/file_clone.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/signals/temp_file_registry.h"

namespace platform {
namespace {

// Errors by which a file system says that it does not share blocks between these files.
bool CannotClone(int error) {
  return error == EOPNOTSUPP || error == ENOTTY || error == EXDEV || error == EINVAL ||
         error == ENOSYS || error == EBADF || error == EPERM;
}

}  // namespace

CloneSwap::~CloneSwap() {
  Remove();
}

void CloneSwap::Remove() {
  if (snapshot_.descriptor < 0) return;
  unlink(snapshot_.path.c_str());
  UnregisterTempFile(snapshot_.path.c_str());
  close(snapshot_.descriptor);
  snapshot_ = {};
}

int CloneSwap::TakeSnapshot(int oldFile, const std::string& folder) {
  // The old file was opened for writing only; cloning reads it, through the same open file.
  const std::string self = "/proc/self/fd/" + std::to_string(oldFile);
  const int readable = open(self.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (readable < 0) return EOPNOTSUPP;
  const FileResult<TempFile> made = CreateTempFile(folder);
  if (!made.Ok()) {
    close(readable);
    return made.Failure().systemError;
  }
  snapshot_ = made.Value();
  const int error = ioctl(snapshot_.descriptor, FICLONE, readable) == 0 ? 0 : errno;
  close(readable);
  if (error == 0) return 0;
  Remove();
  return CannotClone(error) ? EOPNOTSUPP : error;
}

int CloneSwap::CloneIn(int oldFile, int newContent, off_t oldSize, off_t newSize) {
  if (ftruncate(oldFile, newSize) == 0 && ioctl(oldFile, FICLONE, newContent) == 0) return 0;
  const int error = errno;
  RollBack(oldFile, oldSize);
  return error;
}

void CloneSwap::RollBack(int oldFile, off_t oldSize) {
  // Back to the old content: its blocks are the snapshot's, so this takes no new room.
  (void)ftruncate(oldFile, 0);
  (void)ioctl(oldFile, FICLONE, snapshot_.descriptor);
  (void)ftruncate(oldFile, oldSize);
}

}  // namespace platform
