#pragma once

#include <functional>

namespace platform {

// Runs in the current folder take turns: while one holds its turn, another one's waits (an
// advisory lock on the folder, so nothing is left behind however a run ends). A folder that
// cannot be locked (no read access) gives the turn at once.
class FolderTurn {
 public:
  // beforeWaiting runs once when another run holds the turn, before waiting for it.
  explicit FolderTurn(const std::function<void()>& beforeWaiting);
  ~FolderTurn();
  FolderTurn(const FolderTurn&) = delete;
  FolderTurn& operator=(const FolderTurn&) = delete;

 private:
  int folder_ = -1;
};

}  // namespace platform
