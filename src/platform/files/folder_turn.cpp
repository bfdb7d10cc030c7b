/*
 * Serialises runs in one folder through an exclusive flock on the folder's own descriptor, held
 * from constructor to destructor.
 */
#include "platform/files/folder_turn.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

FolderTurn::FolderTurn(const std::function<void()>& beforeWaiting) {
  folder_ = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) return;
  if (flock(folder_, LOCK_EX | LOCK_NB) == 0) return;
  if (errno == EWOULDBLOCK) {
    beforeWaiting();
    while (flock(folder_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
}

FolderTurn::~FolderTurn() {
  // Closing the descriptor also drops the lock.
  if (folder_ >= 0) close(folder_);
}

}  // namespace platform
